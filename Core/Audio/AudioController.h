#pragma once

#include "Core/Audio/AudioCase.h"
#include "Core/Audio/AudioSettings.h"

namespace Core
{

class AudioController
{
public:
    static void Init(AudioSettings settings);
    static AudioSettings& Settings();
    static bool IsVibrationEnabled() { return Settings().isVibrationEnabled; }
    // The player's sound switch; off silences every sound of the game, the engine's sources too.
    static void SetSoundEnabled(bool enabled);
    static bool IsSoundEnabled();

    // Nothing plays for a missing clip.
    static void PlayOneShot(const Engine::AudioClipPtr& clip, float volume = 1.0f, float pitch = 1.0f);
    static AudioCase PlayStoppable(const Engine::AudioClipPtr& clip, float volume = 1.0f, float pitch = 1.0f);
};

} // namespace Core

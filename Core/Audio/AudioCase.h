#pragma once

#include "Engine/Audio/AudioBackend.h"

namespace Core
{

// A sound that can be looped and stopped after it started.
class AudioCase
{
public:
    AudioCase() = default;
    AudioCase(Engine::AudioVoice voice, Engine::AudioVoiceSettings settings)
        : voice(voice), settings(settings)
    {
    }

    void SetLoop(bool loop);
    void Stop();
    bool IsPlaying() const;

private:
    Engine::AudioVoice voice = 0;
    Engine::AudioVoiceSettings settings;
};

} // namespace Core

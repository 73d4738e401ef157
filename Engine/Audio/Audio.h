#pragma once

#include "Engine/Audio/AudioBackend.h"

#include <memory>

namespace Engine
{

class HeadlessAudioBackend;

// The process's sound output. The headless backend is in place until the host sets another.
namespace Audio
{
void SetBackend(std::unique_ptr<AudioBackend> backend);
AudioBackend& Backend();
// The backend when it is the headless one, for tests; null otherwise.
HeadlessAudioBackend* Headless();

// Every sound of the game starts here, so that muting silences all of them: while muted nothing
// new starts (voice 0). Voices already playing go on to their end.
AudioVoice Play(const AudioClipPtr& clip, const AudioVoiceSettings& settings);
void SetMuted(bool muted);
bool IsMuted();
// Fire and forget.
AudioVoice PlayOneShot(const AudioClipPtr& clip, float volume = 1.0f, float pitch = 1.0f);
// The frame loop calls this once a frame.
void Update(float unscaledDeltaTime);
} // namespace Audio

} // namespace Engine

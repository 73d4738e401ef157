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

// Fire and forget.
AudioVoice PlayOneShot(const AudioClipPtr& clip, float volume = 1.0f, float pitch = 1.0f);
// The frame loop calls this once a frame.
void Update(float unscaledDeltaTime);
} // namespace Audio

} // namespace Engine

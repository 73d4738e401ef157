#pragma once

#include "Engine/Audio/AudioClip.h"

#include <cstdint>

namespace Engine
{

struct AudioVoiceSettings
{
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
};

// A playing sound. Ids are never reused; 0 is no voice.
using AudioVoice = std::uint64_t;

// What plays sound. The headless backend records what was asked for; a device backend plays it.
// Everything is called on the main thread.
class AudioBackend
{
public:
    virtual ~AudioBackend() = default;

    // Starts a new voice at the beginning of the clip.
    virtual AudioVoice Play(const AudioClipPtr& clip, const AudioVoiceSettings& settings) = 0;
    // New volume, pitch or looping for a voice; ignored once it has ended.
    virtual void Change(AudioVoice voice, const AudioVoiceSettings& settings) = 0;
    // Ignored once the voice has ended.
    virtual void Stop(AudioVoice voice) = 0;
    virtual bool IsPlaying(AudioVoice voice) const = 0;
    // Once a frame, with the unscaled frame time: lets the backend retire voices that ended.
    virtual void Update(float unscaledDeltaTime) = 0;
};

} // namespace Engine

#pragma once

#include "Engine/Audio/AudioBackend.h"
#include "Engine/Audio/OpenALDevice.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Engine
{

// Plays through OpenAL Soft. A clip becomes one buffer the first time it plays and stays
// uploaded; voices borrow sources from a small fixed pool, and when every source is busy a new
// voice takes over the oldest one-shot.
class OpenALAudioBackend final : public AudioBackend
{
public:
    static constexpr int SourceCount = 16;

    explicit OpenALAudioBackend(std::unique_ptr<OpenALDevice> device);
    ~OpenALAudioBackend() override;

    AudioVoice Play(const AudioClipPtr& clip, const AudioVoiceSettings& settings) override;
    void Change(AudioVoice voice, const AudioVoiceSettings& settings) override;
    void Stop(AudioVoice voice) override;
    bool IsPlaying(AudioVoice voice) const override;
    void Update(float unscaledDeltaTime) override;

    OpenALDevice& Device() { return *device; }
    // Buffers uploaded so far, one per distinct clip.
    int BufferCount() const { return static_cast<int>(buffers.size()); }

private:
    struct Source
    {
        unsigned int id = 0;
        AudioVoice voice = 0;
        bool loop = false;
    };
    struct Buffer
    {
        AudioClipPtr clip;
        unsigned int id = 0;
    };

    unsigned int BufferFor(const AudioClipPtr& clip);
    Source* Find(AudioVoice voice);
    Source& Take();
    void Release(Source& source);

    std::unique_ptr<OpenALDevice> device;
    std::vector<Source> sources;
    std::unordered_map<const AudioClip*, Buffer> buffers;
    AudioVoice next = 1;
};

using OpenALDeviceOpener = std::function<std::unique_ptr<OpenALDevice>()>;

namespace Audio
{
// The backend for the app: OpenAL on the given output (the default device unless told
// otherwise), or, when none opens, the silent headless one after a single log line saying so.
std::unique_ptr<AudioBackend> CreateDeviceBackend(const OpenALDeviceOpener& open = OpenALDevice::OpenDefault);
} // namespace Audio

} // namespace Engine

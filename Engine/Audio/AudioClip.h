#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{

// A sound held in memory: 16-bit samples, interleaved when there is more than one channel.
class AudioClip
{
public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
        : name(std::move(name)), sampleRate(sampleRate), channels(channels), samples(std::move(samples))
    {
    }

    const std::string& Name() const { return name; }
    int SampleRate() const { return sampleRate; }
    int Channels() const { return channels; }
    const std::vector<std::int16_t>& Samples() const { return samples; }
    // Seconds at pitch 1.
    float Length() const
    {
        if (sampleRate <= 0 || channels <= 0) return 0.0f;
        return static_cast<float>(samples.size() / channels) / static_cast<float>(sampleRate);
    }

private:
    std::string name;
    int sampleRate;
    int channels;
    std::vector<std::int16_t> samples;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace Engine

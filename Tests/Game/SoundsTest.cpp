/*
 * Measures the game's clips sample by sample, then plays them through OpenAL. Peak and Rms turn
 * 16-bit samples into levels where 1 is full scale, and the tests set limits on those levels, on
 * lengths and on the jumps between samples. One-shot clips must begin and end near silence, while
 * the looping one must run from its last sample into its first unnoticed. Find hands out clips by
 * name, the same object on a repeated call.
 */
#include "Scenes/Sounds/Sounds.h"
#include "Engine/Audio/OpenALAudioBackend.h"
#include "Scenes/Sounds/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{

namespace Sounds = Scenes::Sounds;

// Samples are widened to int first because the lowest, -32768, has no positive twin in 16 bits;
// widened, it gives a peak of 1. An empty clip gives 0.
float Peak(const std::vector<std::int16_t>& samples)
{
    int peak = 0;
    for (std::int16_t s : samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak / 32768.0f;
}

// The index wraps round the end of the clip, so a window can span the loop point. The clip must
// not be empty and the count must be above zero, as both are divisors.
float Rms(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t count)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i)
    {
        const double s = samples[(from + i) % samples.size()] / 32768.0;
        sum += s * s;
    }
    return static_cast<float>(std::sqrt(sum / count));
}

TEST(GameSounds, EachClipIsShortLoudEnoughAndNeverClips)
{
    struct Case
    {
        std::string_view name;
        float shortest, longest;
    };
    const Case cases[] = {{Sounds::Swipe, 0.08f, 0.2f},
                          {Sounds::CartMovement, 1.0f, 4.0f},
                          {Sounds::Cheer, 1.0f, 1.4f},
                          {Sounds::CoinCollect, 0.1f, 0.2f},
                          {Sounds::ButtonClick, 0.02f, 0.08f}};
    // A clip added without a row here fails at once.
    ASSERT_EQ(Sounds::Names().size(), std::size(cases));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Engine::AudioClipPtr clip = Sounds::Find(c.name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->Name(), c.name);
        EXPECT_EQ(clip->SampleRate(), 44100);
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_GE(clip->Length(), c.shortest);
        EXPECT_LE(clip->Length(), c.longest);
        // Normalised with headroom: clearly audible, nowhere near full scale.
        EXPECT_GE(Peak(clip->Samples()), 0.3f);
        EXPECT_LE(Peak(clip->Samples()), 0.9f);
    }
}

TEST(GameSounds, OneShotsStartAndEndOnSilence)
{
    for (std::string_view name : {Sounds::Swipe, Sounds::Cheer, Sounds::CoinCollect, Sounds::ButtonClick})
    {
        SCOPED_TRACE(name);
        const auto& samples = Sounds::Find(name)->Samples();
        // No step at either end: the first and last milliseconds are all but silent.
        const std::size_t ms = 44;
        EXPECT_LT(std::abs(samples.front()), 64);
        EXPECT_LT(std::abs(samples.back()), 64);
        // The start is held to 11 samples, against 44 at the end, so a sharp attack may follow
        // right after.
        EXPECT_LT(Rms(samples, 0, ms / 4), 0.02f);
        EXPECT_LT(Rms(samples, samples.size() - ms, ms), 0.02f);
    }
}

TEST(GameSounds, TheCartRumbleLoopsWithoutASeam)
{
    const auto& samples = Sounds::Find(Sounds::CartMovement)->Samples();
    const std::size_t n = samples.size();
    std::vector<int> steps;
    for (std::size_t i = 1; i < n; ++i)
        steps.push_back(std::abs(samples[i] - samples[i - 1]));
    std::sort(steps.begin(), steps.end());
    const int seam = std::abs(samples.front() - samples.back());
    // The seam may be no bigger than the step at the 99th percentile: 44100 samples would give
    // 44099 steps, with the limit at index 43658.
    EXPECT_LE(seam, steps[steps.size() * 99 / 100]) << "the jump from the end back to the start";

    // Nor does the sound dip there, as it would with a fade at either end.
    const std::size_t window = 882;
    std::vector<float> levels;
    for (std::size_t at = 0; at + window <= n; at += window)
        levels.push_back(Rms(samples, at, window));
    std::sort(levels.begin(), levels.end());
    // Joins the last 441 samples to the first 441 and compares that window with the median one.
    EXPECT_GE(Rms(samples, n - window / 2, window), 0.5f * levels[levels.size() / 2]);
    // And it starts on a zero crossing, so the first play does not pop.
    EXPECT_LT(std::abs(samples.front()), 512);
}

TEST(GameSounds, ClipsAreMadeOnceAndSharedAndTheSettingsHoldThem)
{
    EXPECT_EQ(Sounds::Find(Sounds::Cheer), Sounds::Find("Cheer"));
    EXPECT_EQ(Sounds::Find("Applause"), nullptr);
    Core::AudioSettings settings = Sounds::Settings();
    EXPECT_EQ(settings.swipeClip, Sounds::Find(Sounds::Swipe));
    EXPECT_EQ(settings.cartMovementClip, Sounds::Find(Sounds::CartMovement));
    EXPECT_EQ(settings.buttonSound, Sounds::Find(Sounds::ButtonClick));
}

TEST(GameSounds, EveryClipPlaysThroughOpenALForItsLength)
{
    setenv("ALSOFT_LOGLEVEL", "0", 1);
    Engine::OpenALAudioBackend backend(Engine::OpenALDevice::OpenLoopback(Sounds::SampleRate));
    for (std::string_view name : Sounds::Names())
    {
        SCOPED_TRACE(name);
        Engine::AudioClipPtr clip = Sounds::Find(name);
        const int frames = static_cast<int>(clip->Samples().size());
        Engine::AudioVoice voice = backend.Play(clip, {1.0f, 1.0f, false});
        // The extra 4410 frames, a tenth of a second at 44100, leave room to see the clip stop.
        std::vector<float> out = backend.Device().Render(frames + 4410);
        float peak = 0.0f;
        int last = 0;
        for (int i = 0; i < static_cast<int>(out.size()); ++i)
        {
            peak = std::max(peak, std::abs(out[i]));
            if (std::abs(out[i]) > 1e-3f) last = i;
        }
        EXPECT_NEAR(peak, Peak(clip->Samples()), 0.05f);
        EXPECT_NEAR(last, frames, 0.02 * Sounds::SampleRate);
        EXPECT_FALSE(backend.IsPlaying(voice));
    }
}

} // namespace

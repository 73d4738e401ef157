/*
 * Checks the OpenAL backend by listening to its output: a loopback device renders into memory, and
 * the tests measure loudness and length of the samples. Sound advances only by the frames a test
 * asks for, so results don't depend on the clock. One test tone serves throughout, 4410 frames
 * long with a peak of 0.5, and the expected numbers derive from it. The last two tests cover the
 * choice of backend, with and without an output device.
 */
#include "Engine/Audio/OpenALAudioBackend.h"
#include "Engine/Audio/HeadlessAudioBackend.h"
#include "Engine/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace
{

constexpr int Rate = 44100;

// A tenth of a second of 441 Hz at half scale, with exactly ten whole cycles.
Engine::AudioClipPtr Tone(const std::string& name = "tone")
{
    // 4410 samples at 100 per cycle. Whole cycles let a loop wrap around without a jump, and 16384
    // of 32768 gives the peak of 0.5.
    std::vector<std::int16_t> samples(Rate / 10);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(16384.0 * std::sin(2.0 * std::numbers::pi * 441.0 * i / Rate));
    return std::make_shared<Engine::AudioClip>(name, Rate, 1, std::move(samples));
}

float Peak(const std::vector<float>& out)
{
    float peak = 0.0f;
    for (float s : out)
        peak = std::max(peak, std::abs(s));
    return peak;
}

// Frames rendered before the output goes quiet for good.
int AudibleFrames(const std::vector<float>& out)
{
    // Searches from the back, because a sine passes through zero many times while it is still
    // sounding.
    for (int i = static_cast<int>(out.size()) - 1; i >= 0; --i)
        if (std::abs(out[i]) > 1e-3f) return i + 1;
    return 0;
}

class OpenALPlayback : public ::testing::Test
{
protected:
    // Runs once before the first test, so the variables are set before OpenAL Soft opens a device.
    static void SetUpTestSuite()
    {
        setenv("ALSOFT_LOGLEVEL", "0", 1);
        // A real device, if the machine has one, must stay quiet in tests.
        setenv("ALSOFT_DRIVERS", "null", 1);
    }

    void SetUp() override
    {
        auto device = Engine::OpenALDevice::OpenLoopback(Rate);
        ASSERT_TRUE(device) << "OpenAL Soft renders to memory";
        backend = std::make_unique<Engine::OpenALAudioBackend>(std::move(device));
    }

    // Moves playback on by this many frames and returns them.
    std::vector<float> Render(int frames) { return backend->Device().Render(frames); }

    std::unique_ptr<Engine::OpenALAudioBackend> backend;
};

TEST_F(OpenALPlayback, AClipSoundsAtTheRequestedVolume)
{
    auto tone = Tone();
    EXPECT_EQ(Peak(Render(Rate / 10)), 0.0f);

    // The settings are volume, pitch and loop, in this order.
    backend->Play(tone, {1.0f, 1.0f, false});
    // Twice the length of the clip, so it has ended and the next one is measured alone.
    const float full = Peak(Render(Rate / 5));
    EXPECT_NEAR(full, 0.5f, 0.01f);

    backend->Play(tone, {0.5f, 1.0f, false});
    EXPECT_NEAR(Peak(Render(Rate / 5)) / full, 0.5f, 0.02f);

    backend->Play(tone, {0.0f, 1.0f, false});
    EXPECT_EQ(Peak(Render(Rate / 5)), 0.0f);
}

TEST_F(OpenALPlayback, PitchChangesHowLongTheClipLasts)
{
    auto tone = Tone();
    struct Case
    {
        float pitch;
        int frames;
    };
    // The length is divided by the pitch: 4410 frames at 1, 2205 at 2 and 8820 at 0.5. The margin
    // of 64 frames below allows for small differences at the end.
    for (Case c : {Case{1.0f, Rate / 10}, Case{2.0f, Rate / 20}, Case{0.5f, Rate / 5}})
    {
        SCOPED_TRACE(c.pitch);
        Engine::AudioVoice voice = backend->Play(tone, {1.0f, c.pitch, false});
        EXPECT_TRUE(backend->IsPlaying(voice));
        EXPECT_NEAR(AudibleFrames(Render(Rate / 2)), c.frames, 64);
        EXPECT_FALSE(backend->IsPlaying(voice));
        backend->Update(0.5f);
    }
}

TEST_F(OpenALPlayback, ALoopPlaysUntilStoppedAndFollowsChanges)
{
    Engine::AudioVoice voice = backend->Play(Tone(), {1.0f, 1.0f, true});
    // Ten times the length of the clip, so without looping it would be over.
    Render(Rate);
    backend->Update(1.0f);
    EXPECT_TRUE(backend->IsPlaying(voice));
    EXPECT_NEAR(Peak(Render(Rate / 10)), 0.5f, 0.01f);

    backend->Change(voice, {0.5f, 1.0f, true});
    Render(Rate / 100); // gain changes glide over a few milliseconds
    EXPECT_NEAR(Peak(Render(Rate / 10)), 0.25f, 0.01f);

    backend->Stop(voice);
    EXPECT_FALSE(backend->IsPlaying(voice));
    EXPECT_EQ(Peak(Render(Rate / 10)), 0.0f);
}

TEST_F(OpenALPlayback, ALoopToldToStopLoopingEndsAfterItsPass)
{
    Engine::AudioVoice voice = backend->Play(Tone(), {1.0f, 1.0f, true});
    // 11025 frames are two and a half passes of 4410, so half a pass, 2205 frames, is left when
    // looping is switched off.
    Render(Rate / 4);
    backend->Change(voice, {1.0f, 1.0f, false});
    EXPECT_NEAR(AudibleFrames(Render(Rate / 2)), Rate / 20, 64);
    EXPECT_FALSE(backend->IsPlaying(voice));
}

TEST_F(OpenALPlayback, EachClipIsUploadedOnce)
{
    auto tone = Tone();
    for (int i = 0; i < 3; ++i)
        backend->Play(tone, {});
    EXPECT_EQ(backend->BufferCount(), 1);
    // The samples are the same, but it is another clip and gets a buffer of its own.
    backend->Play(Tone("other"), {});
    EXPECT_EQ(backend->BufferCount(), 2);
}

TEST_F(OpenALPlayback, WhenEverySourceIsBusyTheOldestOneShotGivesWay)
{
    auto tone = Tone();
    Engine::AudioVoice loop = backend->Play(tone, {1.0f, 1.0f, true});
    std::vector<Engine::AudioVoice> shots;
    // The loop holds one source already, so this is one shot more than there is room for. Nothing
    // is rendered in between, so none of them can end by itself.
    for (int i = 0; i < Engine::OpenALAudioBackend::SourceCount; ++i)
        shots.push_back(backend->Play(tone, {1.0f / 32, 1.0f, false}));

    // The loop is older than any shot but is spared; the first shot loses its source instead.
    EXPECT_TRUE(backend->IsPlaying(loop));
    EXPECT_FALSE(backend->IsPlaying(shots.front()));
    for (std::size_t i = 1; i < shots.size(); ++i)
        EXPECT_TRUE(backend->IsPlaying(shots[i])) << i;

    // Once they have ended, their sources are free again and nothing is cut off.
    Render(Rate / 5);
    backend->Update(0.2f);
    Engine::AudioVoice late = backend->Play(tone, {});
    EXPECT_TRUE(backend->IsPlaying(loop));
    EXPECT_TRUE(backend->IsPlaying(late));
}

TEST_F(OpenALPlayback, RequestsItCannotHonourChangeNothing)
{
    // Zero is the voice of a request that was refused, and it never counts as playing.
    EXPECT_EQ(backend->Play(nullptr, {}), 0u);
    // Three channels are refused even though 300 samples divide evenly among them.
    auto stereoOdd =
        std::make_shared<Engine::AudioClip>("broken", Rate, 3, std::vector<std::int16_t>(300, 1000));
    auto empty = std::make_shared<Engine::AudioClip>("empty", Rate, 1, std::vector<std::int16_t>());
    EXPECT_EQ(backend->Play(stereoOdd, {}), 0u);
    EXPECT_EQ(backend->Play(empty, {}), 0u);
    EXPECT_TRUE(Engine::Log::Contains("Audio clip broken cannot be played"));

    // Unknown and ended voices are ignored; a pitch OpenAL would refuse plays at 1.
    backend->Stop(12345);
    backend->Change(12345, {});
    EXPECT_FALSE(backend->IsPlaying(0));
    Engine::AudioVoice voice = backend->Play(Tone(), {-1.0f, -2.0f, false});
    // A negative volume is silent, and the clip still runs to its end in these 8820 frames.
    EXPECT_EQ(Peak(Render(Rate / 5)), 0.0f);
    // Asking an ended voice to loop must not bring it back.
    backend->Change(voice, {1.0f, 1.0f, true});
    EXPECT_FALSE(backend->IsPlaying(voice));
    EXPECT_EQ(Peak(Render(Rate / 10)), 0.0f);

    backend->Play(Tone(), {1.0f, 0.0f, false});
    // The full 4410 frames, as at pitch 1.
    EXPECT_NEAR(AudibleFrames(Render(Rate / 2)), Rate / 10, 64);
}

TEST(OpenALDeviceChoice, WithNoDeviceTheGamePlaysSilentAndSaysSoOnce)
{
    Engine::Log::Clear();
    // An opener that returns null stands for a machine without an output device.
    auto backend = Engine::Audio::CreateDeviceBackend([] { return nullptr; });
    auto* silent = dynamic_cast<Engine::HeadlessAudioBackend*>(backend.get());
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(Engine::Log::Lines().size(), 1u);
    EXPECT_TRUE(Engine::Log::Contains("No audio device, playing silent"));

    // It still keeps time, so a looping cart sound or a cheer behaves as it would aloud.
    Engine::AudioVoice voice = silent->Play(Tone(), {});
    silent->Update(0.05f);
    EXPECT_TRUE(silent->IsPlaying(voice));
    // 0.05 and 0.06 make 0.11 seconds, just past the tone's 0.1.
    silent->Update(0.06f);
    EXPECT_FALSE(silent->IsPlaying(voice));
    EXPECT_EQ(Engine::Log::Lines().size(), 1u);
}

TEST(OpenALDeviceChoice, TheDefaultOutputPlaysThroughOpenAL)
{
    setenv("ALSOFT_LOGLEVEL", "0", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    Engine::Log::Clear();
    auto backend = Engine::Audio::CreateDeviceBackend();
    auto* openal = dynamic_cast<Engine::OpenALAudioBackend*>(backend.get());
    ASSERT_NE(openal, nullptr);
    // Looped, so the voice cannot run out before it is asked about.
    EXPECT_TRUE(openal->IsPlaying(openal->Play(Tone(), {1.0f, 1.0f, true})));
    // This device plays to an output and not into memory, so there are no samples to hand back.
    EXPECT_TRUE(openal->Device().Render(16).empty());
    EXPECT_FALSE(Engine::Log::Contains("No audio device"));
}

} // namespace

/*
 * Plays sounds through the headless audio backend and checks its history of what was played, with
 * which settings, and whether it was stopped. Playing time passes only with host.Step(), so the
 * length of a clip can be counted in frames.
 */
#include "Engine/Audio/Audio.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/HeadlessAudioBackend.h"
#include "Engine/Headless/HeadlessHost.h"
#include "Engine/Scene.h"

#include <gtest/gtest.h>

namespace
{

// Half a second at 8 kHz.
Engine::AudioClipPtr Clip(const std::string& name)
{
    // 4000 mono samples at 8000 a second last 0.5 s, or 30 frames at normal pitch.
    return std::make_shared<Engine::AudioClip>(name, 8000, 1, std::vector<std::int16_t>(4000));
}

class HeadlessAudio : public ::testing::Test
{
protected:
    // Headless() is dereferenced in History(), so the backend has to be set before a test plays
    // anything.
    void SetUp() override { Engine::Audio::SetBackend(nullptr); }
    const std::vector<Engine::HeadlessAudioBackend::Played>& History()
    {
        return Engine::Audio::Headless()->History();
    }

    Engine::HeadlessHost host;
};

TEST_F(HeadlessAudio, ASourcePlaysForItsClipsLengthOverItsPitch)
{
    auto& source = host.CurrentScene().CreateObject("huanhu").AddComponent<Engine::AudioSource>();
    source.SetClip(Clip("cheer"));
    source.SetPitch(2.0f);
    source.Play();
    // Pitch 2 halves the 0.5 s to 0.25 s, which is 15 frames: after 14 the source still plays.
    host.Step(14);
    EXPECT_TRUE(source.IsPlaying());
    host.Step();
    EXPECT_FALSE(source.IsPlaying());

    source.SetLoop(true);
    source.Play();
    host.Step(120);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    // The looping sound is one entry in the history however often it repeats.
    ASSERT_EQ(History().size(), 2u);
    EXPECT_EQ(History()[1].clip, "cheer");
    EXPECT_TRUE(History()[1].settings.loop);
    EXPECT_TRUE(History()[1].stopped);
}

TEST_F(HeadlessAudio, SwitchingOffOrDestroyingTheObjectStopsItsSound)
{
    Engine::Scene& scene = host.CurrentScene();
    auto& first = scene.CreateObject("a").AddComponent<Engine::AudioSource>();
    auto& second = scene.CreateObject("b").AddComponent<Engine::AudioSource>();
    for (auto* source : {&first, &second})
    {
        source->SetClip(Clip("rumble"));
        source->SetLoop(true);
    }
    host.Step();
    first.Play();
    second.Play();
    first.Object().SetActive(false);
    scene.Destroy(second.Object());
    // Destroying takes effect at the end of a frame, so a step is needed before the second sound
    // counts as stopped.
    host.Step();
    ASSERT_EQ(History().size(), 2u);
    EXPECT_TRUE(History()[0].stopped);
    EXPECT_TRUE(History()[1].stopped);
}

TEST_F(HeadlessAudio, OneShotsAreRecordedWithVolumeAndPitch)
{
    Engine::Audio::PlayOneShot(Clip("collect"), 1.0f, 0.91f);
    // A null clip is ignored and leaves no entry, so the history below holds one.
    Engine::Audio::PlayOneShot(nullptr);
    ASSERT_EQ(History().size(), 1u);
    EXPECT_FLOAT_EQ(History()[0].settings.pitch, 0.91f);
    EXPECT_EQ(Engine::Audio::Headless()->CountPlayed("collect"), 1);
}

} // namespace

/*
 * Checks that the sound switch governs playback started through the audio controller, an audio
 * source or the engine itself, by counting the voices the headless backend was asked to play.
 */
#include "Core/Audio/AudioController.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/HeadlessAudioBackend.h"
#include "Engine/Headless/HeadlessHost.h"
#include "Engine/Scene.h"

#include <gtest/gtest.h>

namespace
{

TEST(SoundSwitch, OffStartsNoVoiceFromAnyPathAndOnRestoresThem)
{
    Engine::HeadlessHost host;
    auto clip = std::make_shared<Engine::AudioClip>("Beep", 44100, 1, std::vector<std::int16_t>(4410));
    auto& source = host.CurrentScene().CreateObject("Source").AddComponent<Engine::AudioSource>();
    source.SetClip(clip);
    Engine::HeadlessAudioBackend& backend = *Engine::Audio::Headless();
    // Off comes first, so the second pass also shows that nothing stays silenced. Clearing the
    // history each time keeps the counts apart: 0, then 4.
    for (bool on : {false, true})
    {
        SCOPED_TRACE(on);
        backend.ClearHistory();
        Core::AudioController::SetSoundEnabled(on);
        Core::AudioController::PlayOneShot(clip);
        Core::AudioCase stoppable = Core::AudioController::PlayStoppable(clip);
        source.Play();
        Engine::Audio::PlayOneShot(clip);
        EXPECT_EQ(backend.CountPlayed("Beep"), on ? 4 : 0);
        EXPECT_EQ(stoppable.IsPlaying(), on);
        EXPECT_EQ(source.IsPlaying(), on);
    }
}

} // namespace

/*
 * Passes the game's sound calls on to the engine's audio and keeps one process-wide set of audio
 * settings. PlayStoppable returns an AudioCase that holds the voice and the settings it started
 * with, so a later loop change resends volume and pitch unchanged. A voice of 0 means there is
 * nothing to control.
 */
#include "Core/Audio/AudioController.h"

#include "Engine/Audio/Audio.h"

namespace Core
{

void AudioCase::SetLoop(bool loop)
{
    settings.loop = loop;
    if (voice) Engine::Audio::Backend().Change(voice, settings);
}

void AudioCase::Stop()
{
    if (voice) Engine::Audio::Backend().Stop(voice);
    // Makes a second Stop do nothing; copies of this AudioCase made earlier keep their own voice
    // number.
    voice = 0;
}

bool AudioCase::IsPlaying() const
{
    return voice && Engine::Audio::Backend().IsPlaying(voice);
}

void AudioController::Init(AudioSettings settings)
{
    Settings() = std::move(settings);
}

AudioSettings& AudioController::Settings()
{
    static AudioSettings settings;
    return settings;
}

void AudioController::PlayOneShot(const Engine::AudioClipPtr& clip, float volume, float pitch)
{
    Engine::Audio::PlayOneShot(clip, volume, pitch);
}

void AudioController::SetSoundEnabled(bool enabled)
{
    Engine::Audio::SetMuted(!enabled);
}

bool AudioController::IsSoundEnabled()
{
    return !Engine::Audio::IsMuted();
}

AudioCase AudioController::PlayStoppable(const Engine::AudioClipPtr& clip, float volume, float pitch)
{
    Engine::AudioVoiceSettings settings{volume, pitch, false};
    return AudioCase(Engine::Audio::Play(clip, settings), settings);
}

} // namespace Core

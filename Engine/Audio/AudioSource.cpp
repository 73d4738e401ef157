/*
 * Keeps at most one voice per source, together with the settings it plays with. Setters store the
 * value first and then push it to the voice, so changes made while silent take effect at the next
 * Play.
 */
#include "Engine/Audio/AudioSource.h"

#include "Engine/Audio/Audio.h"

namespace Engine
{

AudioSource::~AudioSource()
{
    Stop();
}

void AudioSource::SetVolume(float volume)
{
    settings.volume = volume;
    Apply();
}

void AudioSource::SetPitch(float pitch)
{
    settings.pitch = pitch;
    Apply();
}

void AudioSource::SetLoop(bool loop)
{
    settings.loop = loop;
    Apply();
}

void AudioSource::Play()
{
    // Without this the old voice would play on with its id lost.
    Stop();
    voice = Audio::Play(clip, settings);
}

void AudioSource::Stop()
{
    if (voice) Audio::Backend().Stop(voice);
    voice = 0;
}

bool AudioSource::IsPlaying() const
{
    // The id stays set after a sound ends by itself, so the backend has to be asked as well.
    return voice && Audio::Backend().IsPlaying(voice);
}

void AudioSource::Apply()
{
    if (voice) Audio::Backend().Change(voice, settings);
}

} // namespace Engine

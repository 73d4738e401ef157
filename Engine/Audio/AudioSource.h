#pragma once

#include "Engine/Audio/AudioBackend.h"
#include "Engine/Behaviour.h"

namespace Engine
{

// A sound on a scene object. Switching the object off or destroying it stops the sound.
class AudioSource : public Behaviour
{
public:
    ~AudioSource() override;

    const AudioClipPtr& Clip() const { return clip; }
    void SetClip(AudioClipPtr newClip) { clip = std::move(newClip); }
    float Volume() const { return settings.volume; }
    void SetVolume(float volume);
    float Pitch() const { return settings.pitch; }
    void SetPitch(float pitch);
    bool Loop() const { return settings.loop; }
    void SetLoop(bool loop);

    // Starts the clip from its beginning, cutting off what this source was playing.
    void Play();
    void Stop();
    bool IsPlaying() const;

    void OnDisable() override { Stop(); }

private:
    void Apply();

    AudioClipPtr clip;
    AudioVoiceSettings settings;
    AudioVoice voice = 0;
};

} // namespace Engine

#pragma once

#include "Engine/Audio/AudioBackend.h"

#include <string>
#include <vector>

namespace Engine
{

// Plays nothing, but keeps time like a device: a voice lasts its clip's length divided by its
// pitch, or until stopped when it loops. Every request is kept for tests.
class HeadlessAudioBackend final : public AudioBackend
{
public:
    struct Played
    {
        AudioVoice voice;
        std::string clip;
        AudioVoiceSettings settings;
        bool stopped = false;
    };

    AudioVoice Play(const AudioClipPtr& clip, const AudioVoiceSettings& settings) override;
    void Change(AudioVoice voice, const AudioVoiceSettings& settings) override;
    void Stop(AudioVoice voice) override;
    bool IsPlaying(AudioVoice voice) const override;
    void Update(float unscaledDeltaTime) override;

    // The voices started, in order, with their latest settings.
    const std::vector<Played>& History() const { return history; }
    int CountPlayed(const std::string& clip) const;
    void ClearHistory() { history.clear(); }

private:
    struct Voice
    {
        AudioVoice id;
        float remaining;
        bool loop;
    };
    Played* Record(AudioVoice voice);

    AudioVoice next = 1;
    std::vector<Voice> voices;
    std::vector<Played> history;
};

} // namespace Engine

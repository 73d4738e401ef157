/*
 * Simulates playback by counting down seconds for each voice. Play adds an entry both to the live
 * voices and to the history; Stop and Update remove only the live one, so the history still tells
 * what was played. Change and Stop act on live voices only, which leaves the record of an ended
 * voice as it was.
 */
#include "Engine/Audio/HeadlessAudioBackend.h"

#include <algorithm>

namespace Engine
{

AudioVoice HeadlessAudioBackend::Play(const AudioClipPtr& clip, const AudioVoiceSettings& settings)
{
    AudioVoice id = next++;
    // A pitch of zero or less counts as 1, which avoids dividing by zero: a 3 second clip lasts
    // 1.5 seconds at pitch 2 and 3 seconds at pitch 0.
    float pitch = settings.pitch > 0.0f ? settings.pitch : 1.0f;
    voices.push_back({id, clip ? clip->Length() / pitch : 0.0f, settings.loop});
    // Long headless runs keep the recent past only.
    if (history.size() >= 8192) history.erase(history.begin(), history.begin() + 4096);
    history.push_back({id, clip ? clip->Name() : std::string(), settings});
    return id;
}

void HeadlessAudioBackend::Change(AudioVoice voice, const AudioVoiceSettings& settings)
{
    if (!IsPlaying(voice)) return;
    for (Voice& v : voices)
        if (v.id == voice) v.loop = settings.loop;
    if (Played* played = Record(voice)) played->settings = settings;
}

void HeadlessAudioBackend::Stop(AudioVoice voice)
{
    // A voice that already ran out is not marked, so the stopped flag tells a sound that was cut
    // off from one that reached its end.
    if (!IsPlaying(voice)) return;
    std::erase_if(voices, [voice](const Voice& v) { return v.id == voice; });
    if (Played* played = Record(voice)) played->stopped = true;
}

bool HeadlessAudioBackend::IsPlaying(AudioVoice voice) const
{
    return std::any_of(voices.begin(), voices.end(), [voice](const Voice& v) { return v.id == voice; });
}

void HeadlessAudioBackend::Update(float unscaledDeltaTime)
{
    for (Voice& v : voices)
        if (!v.loop) v.remaining -= unscaledDeltaTime;
    // Fixed steps rarely add up to a length exactly; a microsecond short counts as the end.
    std::erase_if(voices, [](const Voice& v) { return !v.loop && v.remaining <= 1e-6f; });
}

int HeadlessAudioBackend::CountPlayed(const std::string& clip) const
{
    return static_cast<int>(
        std::count_if(history.begin(), history.end(), [&](const Played& p) { return p.clip == clip; }));
}

HeadlessAudioBackend::Played* HeadlessAudioBackend::Record(AudioVoice voice)
{
    // Searched from the newest entry back; the result is null once the entry has been trimmed or
    // cleared, so callers test it.
    for (auto it = history.rbegin(); it != history.rend(); ++it)
        if (it->voice == voice) return &*it;
    return nullptr;
}

} // namespace Engine

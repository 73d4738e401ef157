/*
 * Maps voices onto OpenAL sources. Play gets a buffer for the clip, takes a source, loads and
 * starts it, and stamps it with a fresh voice id. Change, Stop and IsPlaying look the source up by
 * that id, so an id whose source was taken over simply matches nothing. Update frees the sources
 * whose sound has run out. The AL calls rely on the context of the device held here, so it has to
 * outlive the sources and buffers.
 */
#include "Engine/Audio/OpenALAudioBackend.h"

#include "Engine/Audio/HeadlessAudioBackend.h"
#include "Engine/Log.h"

#include <AL/al.h>

#include <algorithm>

namespace Engine
{
namespace
{
void Apply(ALuint source, const AudioVoiceSettings& settings)
{
    // OpenAL refuses these rather than clamping, which would leave the last voice's values.
    alSourcef(source, AL_GAIN, std::max(settings.volume, 0.0f));
    alSourcef(source, AL_PITCH, settings.pitch > 0.0f ? settings.pitch : 1.0f);
    alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
}

bool Playing(ALuint source)
{
    // The preset value stands if the query fails, so such a source reads as not playing.
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}
} // namespace

OpenALAudioBackend::OpenALAudioBackend(std::unique_ptr<OpenALDevice> device) : device(std::move(device))
{
    // Clears an error left by earlier calls, which would otherwise make the first source look
    // failed.
    alGetError();
    for (int i = 0; i < SourceCount; ++i)
    {
        ALuint id = 0;
        alGenSources(1, &id);
        // OpenAL may grant fewer sources than SourceCount. The pool then keeps those it got, and
        // with none at all Play returns 0.
        if (alGetError() != AL_NO_ERROR) break;
        // Flat sound: every source sits on the listener, unattenuated.
        alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(id, AL_ROLLOFF_FACTOR, 0.0f);
        sources.push_back({id});
    }
}

OpenALAudioBackend::~OpenALAudioBackend()
{
    // Sources go before buffers, because OpenAL refuses to delete a buffer that is still attached
    // to a source. The device member is destroyed after this body, so the context is still there.
    for (Source& source : sources)
    {
        alSourceStop(source.id);
        alDeleteSources(1, &source.id);
    }
    for (auto& [clip, buffer] : buffers)
        alDeleteBuffers(1, &buffer.id);
}

AudioVoice OpenALAudioBackend::Play(const AudioClipPtr& clip, const AudioVoiceSettings& settings)
{
    const ALuint buffer = BufferFor(clip);
    if (!buffer || sources.empty()) return 0;
    Source& source = Take();
    // A source taken over from another voice may still be playing, and OpenAL does not let the
    // buffer of a playing source be changed.
    alSourceStop(source.id);
    alSourcei(source.id, AL_BUFFER, static_cast<ALint>(buffer));
    Apply(source.id, settings);
    alSourcePlay(source.id);
    // Overwriting the id is what ends the former voice: from here on Find and IsPlaying no longer
    // match it.
    source.voice = next++;
    source.loop = settings.loop;
    return source.voice;
}

void OpenALAudioBackend::Change(AudioVoice voice, const AudioVoiceSettings& settings)
{
    Source* source = Find(voice);
    // A finished sound keeps its voice id until the next Update, so finding the source is not
    // enough.
    if (!source || !Playing(source->id)) return;
    Apply(source->id, settings);
    source->loop = settings.loop;
}

void OpenALAudioBackend::Stop(AudioVoice voice)
{
    if (Source* source = Find(voice)) Release(*source);
}

bool OpenALAudioBackend::IsPlaying(AudioVoice voice) const
{
    auto it =
        std::find_if(sources.begin(), sources.end(), [voice](const Source& s) { return s.voice == voice; });
    // Free sources carry voice 0, so a query for 0 would match one of them; the test on voice
    // rules that out.
    return voice && it != sources.end() && Playing(it->id);
}

void OpenALAudioBackend::Update(float)
{
    for (Source& source : sources)
        if (source.voice && !Playing(source.id)) Release(source);
}

ALuint OpenALAudioBackend::BufferFor(const AudioClipPtr& clip)
{
    if (!clip) return 0;
    if (auto it = buffers.find(clip.get()); it != buffers.end()) return it->second.id;
    const int channels = clip->Channels();
    // Only whole frames count: 7 samples in two channels give 3 frames, so 6 samples or 12 bytes
    // are uploaded and the odd one is left out.
    const std::size_t frames = channels > 0 ? clip->Samples().size() / channels : 0;
    if ((channels != 1 && channels != 2) || frames == 0 || clip->SampleRate() <= 0)
    {
        Log::Warning("Audio clip " + clip->Name() +
                     " cannot be played: it needs samples in one or two channels");
        return 0;
    }
    ALuint id = 0;
    alGenBuffers(1, &id);
    alBufferData(id, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, clip->Samples().data(),
                 static_cast<ALsizei>(frames * channels * sizeof(std::int16_t)), clip->SampleRate());
    if (alGetError() != AL_NO_ERROR)
    {
        alDeleteBuffers(1, &id);
        Log::Warning("Audio clip " + clip->Name() + " could not be uploaded");
        return 0;
    }
    // The entry keeps the clip alive, so its address cannot come back as another clip's.
    buffers.emplace(clip.get(), Buffer{clip, id});
    return id;
}

OpenALAudioBackend::Source* OpenALAudioBackend::Find(AudioVoice voice)
{
    if (!voice) return nullptr;
    auto it =
        std::find_if(sources.begin(), sources.end(), [voice](const Source& s) { return s.voice == voice; });
    return it == sources.end() ? nullptr : &*it;
}

OpenALAudioBackend::Source& OpenALAudioBackend::Take()
{
    // Sources whose sound ended since the last Update are reused too, without waiting for Release.
    for (Source& source : sources)
        if (!source.voice || !Playing(source.id)) return source;
    // Ids grow with time, so the smallest is the oldest. Loops are taken only when nothing else plays.
    auto older = [](const Source& a, const Source& b)
    { return a.loop != b.loop ? !a.loop : a.voice < b.voice; };
    // With voice 5 looping and 6 and 7 as one-shots, 6 is taken; with loops only, the lowest id
    // goes. Play has already turned back an empty pool, so there is an element to dereference.
    return *std::min_element(sources.begin(), sources.end(), older);
}

void OpenALAudioBackend::Release(Source& source)
{
    alSourceStop(source.id);
    alSourcei(source.id, AL_BUFFER, 0);
    source.voice = 0;
    source.loop = false;
}

namespace Audio
{
std::unique_ptr<AudioBackend> CreateDeviceBackend(const OpenALDeviceOpener& open)
{
    // An empty opener is treated like one that found no device.
    std::unique_ptr<OpenALDevice> device = open ? open() : nullptr;
    if (!device)
    {
        Log::Warning("No audio device, playing silent");
        return std::make_unique<HeadlessAudioBackend>();
    }
    return std::make_unique<OpenALAudioBackend>(std::move(device));
}
} // namespace Audio

} // namespace Engine

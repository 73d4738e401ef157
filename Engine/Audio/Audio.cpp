/*
 * Routes sound requests to one current backend, which starts as the headless one and can be
 * replaced later. Play is the gate that checks for a clip and for muting; PlayOneShot goes through
 * it, while Update passes the frame time straight on.
 */
#include "Engine/Audio/Audio.h"

#include "Engine/Audio/HeadlessAudioBackend.h"
#include "Engine/FrameServices.h"

namespace Engine::Audio
{
namespace
{
// Never destroyed: sources in scenes torn down at exit still stop their voices through it.
std::unique_ptr<AudioBackend>& Current()
{
    // The initialiser runs once, so the frame service is registered a single time and still serves
    // a backend set later, because Update looks the current one up on each call.
    static auto* backend = []
    {
        FrameServices::Register("Engine.Audio",
                                [](const FrameTime& time) { Update(time.unscaledDeltaTime); });
        return new std::unique_ptr<AudioBackend>(std::make_unique<HeadlessAudioBackend>());
    }();
    return *backend;
}

bool muted = false;
} // namespace

void SetBackend(std::unique_ptr<AudioBackend> backend)
{
    // Null brings back the headless backend, so Backend has an object to dereference.
    Current() = backend ? std::move(backend) : std::make_unique<HeadlessAudioBackend>();
}

AudioBackend& Backend()
{
    return *Current();
}

HeadlessAudioBackend* Headless()
{
    return dynamic_cast<HeadlessAudioBackend*>(Current().get());
}

AudioVoice Play(const AudioClipPtr& clip, const AudioVoiceSettings& settings)
{
    if (!clip || muted) return 0;
    return Backend().Play(clip, settings);
}

void SetMuted(bool value)
{
    muted = value;
}

bool IsMuted()
{
    return muted;
}

AudioVoice PlayOneShot(const AudioClipPtr& clip, float volume, float pitch)
{
    return Play(clip, {volume, pitch, false});
}

void Update(float unscaledDeltaTime)
{
    Backend().Update(unscaledDeltaTime);
}

} // namespace Engine::Audio

/*
 * Opens an OpenAL device and makes a context on it current, either for the system's default output
 * or for a loopback device that mixes into memory. Both open functions pass the raw device to
 * MakeContext, and only when that succeeds do they wrap the handles in an OpenALDevice, which then
 * owns them. The destructor releases them in the reverse order.
 */
#include "Engine/Audio/OpenALDevice.h"

#include "Engine/Audio/SoundOutput.h"

#include <AL/alc.h>
#include <AL/alext.h>

namespace Engine
{

struct OpenALDevice::Handles
{
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // Set for loopback devices only.
    LPALCRENDERSAMPLESSOFT render = nullptr;
};

namespace
{
// Takes the device; closes it again when no current context can be made on it.
ALCcontext* MakeContext(ALCdevice* device, const ALCint* attributes)
{
    ALCcontext* context = alcCreateContext(device, attributes);
    if (context && alcMakeContextCurrent(context)) return context;
    // A context that exists but could not be made current has to go first, as a device cannot be
    // closed while it still has contexts.
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
}
} // namespace

std::unique_ptr<OpenALDevice> OpenALDevice::OpenDefault()
{
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    // This has to run before alcOpenDevice, the call that starts the probing. Callers see the same
    // null as for a failed open.
    if (!HasSoundOutput(SystemSoundPlaces())) return nullptr;
#endif
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    ALCcontext* context = MakeContext(device, nullptr);
    // MakeContext has already closed the device here, so closing it again would be a double close.
    if (!context) return nullptr;
    return std::unique_ptr<OpenALDevice>(new OpenALDevice(std::unique_ptr<Handles>(new Handles{device, context})));
}

std::unique_ptr<OpenALDevice> OpenALDevice::OpenLoopback(int sampleRate)
{
    // Looked up at run time: an OpenAL without the extension still links and plays for real.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !render) return nullptr;
    ALCdevice* device = open(nullptr);
    if (!device) return nullptr;
    // Key and value pairs, ended by a zero. Mono float makes one frame exactly one float, which
    // Render relies on for its buffer size.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_MONO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 0};
    ALCcontext* context = MakeContext(device, attributes);
    if (!context) return nullptr;
    return std::unique_ptr<OpenALDevice>(
        new OpenALDevice(std::unique_ptr<Handles>(new Handles{device, context, render})));
}

OpenALDevice::OpenALDevice(std::unique_ptr<Handles> handles) : handles(std::move(handles)) {}

OpenALDevice::~OpenALDevice()
{
    // OpenAL refuses to destroy the current context, so it is detached first, but only if it is
    // this device's own.
    if (alcGetCurrentContext() == handles->context) alcMakeContextCurrent(nullptr);
    alcDestroyContext(handles->context);
    alcCloseDevice(handles->device);
}

std::vector<float> OpenALDevice::Render(int frames)
{
    // OpenDefault leaves render null. The frames check also keeps a negative count from becoming a
    // huge vector size.
    if (!handles->render || frames <= 0) return {};
    std::vector<float> out(static_cast<std::size_t>(frames));
    handles->render(handles->device, out.data(), frames);
    return out;
}

} // namespace Engine

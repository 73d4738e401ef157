#pragma once

#include <memory>
#include <vector>

namespace Engine
{

// An OpenAL output with its context made current; closing it releases both. Only one is open at
// a time, since OpenAL has one current context per process.
class OpenALDevice
{
public:
    // The system's default output, or null when there is none.
    static std::unique_ptr<OpenALDevice> OpenDefault();
    // Mono float output that mixes only when asked to render, never touching hardware, so tests
    // hear exactly what was played. Null when the library lacks loopback rendering.
    static std::unique_ptr<OpenALDevice> OpenLoopback(int sampleRate);

    ~OpenALDevice();
    OpenALDevice(const OpenALDevice&) = delete;
    OpenALDevice& operator=(const OpenALDevice&) = delete;

    // Loopback devices only: mixes the next frames of output, empty for other devices.
    std::vector<float> Render(int frames);

private:
    struct Handles;
    explicit OpenALDevice(std::unique_ptr<Handles> handles);

    std::unique_ptr<Handles> handles;
};

} // namespace Engine

#include "Engine/Audio/SoundOutput.h"

#include <cstdlib>
#include <regex>
#include <system_error>

namespace Engine
{

SoundPlaces SystemSoundPlaces()
{
    SoundPlaces places;
    places.devices = "/dev/snd";
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
    {
        places.serverSockets.push_back(std::filesystem::path(runtime) / "pulse" / "native");
        places.serverSockets.push_back(std::filesystem::path(runtime) / "pipewire-0");
    }
    places.serverSockets.push_back("/run/pulse/native"); // a system-wide server
    for (const char* name : {"PULSE_SERVER", "PIPEWIRE_REMOTE", "ALSOFT_DRIVERS"})
        if (const char* value = std::getenv(name); value && *value) places.chosenByUser = true;
    return places;
}

bool HasSoundOutput(const SoundPlaces& places)
{
    if (places.chosenByUser) return true;
    std::error_code ignored;
    for (const std::filesystem::path& socket : places.serverSockets)
        if (std::filesystem::exists(socket, ignored)) return true;
    static const std::regex playback("pcmC[0-9]+D[0-9]+p");
    for (std::filesystem::directory_iterator it(places.devices, ignored), end; !ignored && it != end;
         it.increment(ignored))
        if (std::regex_match(it->path().filename().string(), playback)) return true;
    return false;
}

} // namespace Engine

/*
 * Decides whether a Linux machine has somewhere to play sound by looking only at environment
 * variables and file names, without opening an audio library. SystemSoundPlaces gathers what to
 * look at, and HasSoundOutput goes through it, stopping at the first hit: the user's own choice,
 * then server sockets, then playback devices.
 */
#include "Engine/Audio/SoundOutput.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace Engine
{

namespace
{
bool Digits(std::string_view text)
{
    // all_of is true for an empty range, hence the separate check. The cast is needed because
    // isdigit is undefined for negative char values.
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// pcmC<card>D<device>p; a trailing c is a capture device.
bool PlaybackDevice(std::string_view name)
{
    if (name.size() < 7 || !name.starts_with("pcmC") || !name.ends_with('p')) return false;
    // Drops the four-character prefix and the final p: "pcmC0D3p" becomes "0D3", which splits at
    // the D into "0" and "3".
    name = name.substr(4, name.size() - 5);
    const std::size_t d = name.find('D');
    return d != std::string_view::npos && Digits(name.substr(0, d)) && Digits(name.substr(d + 1));
}
} // namespace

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
    // With an error_code, a missing or unreadable path does not throw. For the devices directory
    // it ends the scan, giving false.
    std::error_code ignored;
    for (const std::filesystem::path& socket : places.serverSockets)
        if (std::filesystem::exists(socket, ignored)) return true;
    for (std::filesystem::directory_iterator it(places.devices, ignored), end; !ignored && it != end;
         it.increment(ignored))
        if (PlaybackDevice(it->path().filename().string())) return true;
    return false;
}

} // namespace Engine

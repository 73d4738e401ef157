#pragma once

#include <filesystem>
#include <vector>

namespace Engine
{

// Where a Linux desktop's sound can go: the kernel's playback devices and the sound servers'
// sockets. Opening the default output on a machine with none of them only makes the sound
// libraries probe and complain on the terminal, so the game asks here first.
struct SoundPlaces
{
    std::filesystem::path devices;                // holds pcmC<card>D<device>p for each playback device
    std::vector<std::filesystem::path> serverSockets;
    bool chosenByUser = false; // a server address or OpenAL's drivers named in the environment
};

// This machine's places, from /dev/snd, $XDG_RUNTIME_DIR and the environment.
SoundPlaces SystemSoundPlaces();
bool HasSoundOutput(const SoundPlaces& places);

} // namespace Engine

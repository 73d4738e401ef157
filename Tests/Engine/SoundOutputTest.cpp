#include "Engine/Audio/SoundOutput.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace
{
// A machine with no playback device and no sound server is not asked to open one: that only
// fills the terminal with the sound libraries' probing.
TEST(SoundOutput, IsThereOnlyWithAPlaybackDeviceOrAServer)
{
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("rail-sound-" + std::to_string(getpid()));
    struct Case
    {
        const char* name;
        std::vector<const char*> devices; // files in the device folder
        bool server;                      // a socket file where a server listens
        bool chosen;
        bool output;
    };
    const Case cases[] = {
        {"nothing", {}, false, false, false},
        {"capture and control only", {"controlC0", "pcmC0D0c", "timer", "seq"}, false, false, false},
        {"names only like a device", {"pcmCD0p", "pcmC0Dp", "pcmCxD0p", "pcmC0D0px"}, false, false, false},
        {"a playback device", {"controlC0", "pcmC0D0c", "pcmC0D3p"}, false, false, true},
        {"a second card's device", {"pcmC12D0p"}, false, false, true},
        {"a sound server", {}, true, false, true},
        {"named in the environment", {}, false, true, true},
    };
    for (const Case& c : cases)
    {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "snd");
        std::filesystem::create_directories(root / "run" / "pulse");
        for (const char* device : c.devices)
            std::ofstream(root / "snd" / device).put('\0');
        if (c.server) std::ofstream(root / "run" / "pulse" / "native").put('\0');
        Engine::SoundPlaces places{root / "snd", {root / "run" / "pulse" / "native"}, c.chosen};
        EXPECT_EQ(Engine::HasSoundOutput(places), c.output) << c.name;
    }
    std::filesystem::remove_all(root);
    // A machine without the device folder at all.
    EXPECT_FALSE(Engine::HasSoundOutput({root / "snd", {}, false}));
}
} // namespace

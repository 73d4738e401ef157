#pragma once

#include "App/Options.h"

#include "Engine/Headless/HeadlessHost.h"
#include "Engine/Render/GL/OffscreenRenderer.h"

#include <filesystem>
#include <memory>
#include <string>

// The ways the game binary runs a scene.
namespace Play
{
// In a window until the player closes it, drawing only frames that change, at most one a refresh.
// False (with the reason) when there is no display to open one on.
bool InWindow(const Options& options, const std::string& scene, std::string& error);
// At a fixed step with no window, drawing the last of `frames` frames into `file`. Without a
// save folder given, on fresh saves of its own, so the picture does not depend on past play.
int Screenshot(const Options& options, const std::string& scene, const std::filesystem::path& file);

// Saves in a folder of their own for the run, so pictures show a fresh start and never touch
// the player's progress.
class ScratchSaves
{
public:
    ScratchSaves();
    ~ScratchSaves();
    ScratchSaves(const ScratchSaves&) = delete;
    ScratchSaves& operator=(const ScratchSaves&) = delete;

private:
    std::filesystem::path folder_;
};

// The headless host at the binary's screen size, echoing the log.
Engine::HostOptions HostFor(const Options& options);
// False, with the reason on stderr, when no scene has that name.
bool Boot(Engine::HeadlessHost& host, const std::string& scene);
// Null, with the reason on stderr, when this machine cannot draw offscreen.
std::unique_ptr<Engine::GL::OffscreenRenderer> OffscreenRenderer(const Options& options);
} // namespace Play

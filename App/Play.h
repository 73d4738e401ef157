#pragma once

#include "App/Options.h"

#include <filesystem>
#include <string>

// The ways the game binary runs a scene.
namespace Play
{
// In a window at the display's refresh rate until the player closes it. False (with the reason)
// when there is no display to open one on.
bool InWindow(const Options& options, const std::string& scene, std::string& error);
// At a fixed step with no window, drawing the last of `frames` frames into `file`. Without a
// save folder given, on fresh saves of its own, so the picture does not depend on past play.
int Screenshot(const Options& options, const std::string& scene, const std::filesystem::path& file);
} // namespace Play

#pragma once

#include "App/Play.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace App
{
// The game with its command line, whichever entry started it (the executable, or a Java
// activity that loaded the game's library): a run without a window (a screenshot, a script,
// autoplay, the demo when there is no display) plays to its end in Start; a window is left open
// for the entry to drive frame by frame.
class GameRun
{
public:
    // `binary` is the file the game's code came from: the demo's pictures go beside it.
    // The exit code when the run is over already; none while a window is open.
    std::optional<int> Start(const std::vector<std::string>& args, const std::filesystem::path& binary);
    // False once the window closed or the game asked to quit.
    bool Frame();
    // Closes the window; the exit code.
    int Stop();

private:
    std::unique_ptr<Play::Window> window_;
};

// A window's first scene: the platform's sign-in, else the board, with one line saying why.
std::string WindowStartScene();

// What an entry prints and answers when the game stopped on content it cannot play.
int Stopped(const std::exception& error);
} // namespace App

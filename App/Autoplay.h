#pragma once

#include "App/Options.h"
#include "Engine/Headless/HeadlessHost.h"
#include "Scenes/GameScene.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <iosfwd>

namespace App
{

// Draws the scene as it stands into a picture file; false when it could not.
using PictureTaker = std::function<bool(const Engine::Scene& scene, const std::filesystem::path& file)>;

struct AutoplayOptions
{
    int levels = 0;
    // Empty: no pictures.
    std::filesystem::path shotsFolder;
    PictureTaker takePicture;
    Scenes::GameSceneSettings scene;
    Engine::HostOptions host;
    // Arrangements the solver searches breadth first before it settles for any solution.
    std::size_t stateBound = 400000;
    // Steps on until scores still on their way to the leaderboard have arrived. The page sets
    // it off: there a reply comes only between frames, so the wait would never end.
    bool awaitScores = true;
};

// Plays `levels` levels of the game scene running on `host`, from the board as it stands, by
// dragging the swipes the move solver finds for it. One line per level on `out`; 0 when every
// level completed, 1 with the reason on `err` when one did not.
int Autoplay(Engine::HeadlessHost& host, const AutoplayOptions& options, std::ostream& out,
             std::ostream& err);

// Boots the game scene headless on the saves in the storage folder (the player's own unless
// set elsewhere), plays it from the saved level on and closes the saves again.
int RunAutoplay(const AutoplayOptions& options, std::ostream& out, std::ostream& err);

// The game binary's --autoplay: pictures drawn offscreen at the binary's screen size, the
// game's log on stderr.
int AutoplayMain(const Options& options, std::ostream& out, std::ostream& err);

// Where the no-display demo leaves its pictures: "offscreen" beside the game's binary (or
// library), in the build tree, whatever folder it was started from.
std::filesystem::path DemoPicturesFolder(const std::filesystem::path& binary);

} // namespace App

#pragma once

#include <filesystem>

namespace Scenes
{

// Where the game scene reads its authored data. Empty paths mean the shipped content.
struct GameSceneSettings
{
    std::filesystem::path levelsDatabase;
    std::filesystem::path storeCatalogue;
    std::filesystem::path skins;
    // The start screen's level jumps and progress reset, for the people making levels; a
    // player never meets them (RAIL_DEVELOPER=1 shows them in the game).
    bool developerPanel = false;
};

// Whether RAIL_DEVELOPER asks for the developer panel.
bool DeveloperPanelWanted();

// The shipped content folder: $RAIL_CONTENT_DIR if set, else the one the build came from.
std::filesystem::path ContentFolder();

// Registers "GameScene": the board, the game controller, the store, the pages, the level
// label, the settings panel, the loading screen, the cheer, the currency cloud and the ads.
void RegisterGameScene(GameSceneSettings settings = {});

} // namespace Scenes

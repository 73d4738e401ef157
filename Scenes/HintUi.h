#pragma once

// The pieces of undo, the hint and the stars: their pictures, the in-game page's two buttons
// with the hint's glow, arrows and video offer, and the stars of the completion page and the
// start screen.

#include "Scenes/GameUi.h"

#include <filesystem>

namespace Pomora
{
class UIComplete;
class UIGame;
class UIMainMenu;
} // namespace Pomora

namespace Scenes
{

// The price of a hint from the settings file ({"hintPrice": N}); a file that cannot be read
// is logged and the price is 20.
int HintPrice(const std::filesystem::path& file);

// Undo and hint beside restart and skip, and the hint controller with what it shows.
void BuildUndoAndHint(Engine::Scene& scene, Pomora::UIGame& page, int hintPrice);
// The three stars and the swipes under the completed level's number.
void BuildCompleteStars(Engine::Scene& scene, Pomora::UIComplete& page);
// The stars earned, under the coin balance.
void BuildMenuStars(Engine::Scene& scene, Pomora::UIMainMenu& page);

} // namespace Scenes

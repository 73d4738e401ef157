#pragma once

#include "Project Data/Game/Scripts/GamePlay/LevelSystem/Level.h"

#include <string>

namespace LevelTool
{

// The board a level plays, written so that it reads the same for the level and for its
// mirror images left to right, front to back and both: two levels with one key are one
// puzzle.
std::string MirroredBoardKey(const Pomora::Orevane::Level& level);

} // namespace LevelTool

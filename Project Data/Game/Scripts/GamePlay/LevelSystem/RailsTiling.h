#pragma once

#include "Project Data/Game/Scripts/GamePlay/LevelSystem/Level.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/Rails.h"

#include <glm/vec2.hpp>

#include <functional>
#include <string_view>
#include <vector>

namespace Pomora::Orevane
{

// Which of a rail cell's four sides join track.
struct RailsArms
{
    bool up = false;
    bool right = false;
    bool down = false;
    bool left = false;

    bool operator==(const RailsArms&) const = default;
};

// The rail piece a cell shows and its rotation about the vertical axis, in degrees.
struct RailsTile
{
    Rails shape = Rails::None;
    int angle = 0;

    bool operator==(const RailsTile&) const = default;
};

// Shapes are authored with these arms at angle 0: Straight up+down, Turn up+right,
// Cross3 every side but left, Cross4 all four.
RailsTile TileForArms(RailsArms arms);

// Arms of the rail cell at `index`: a side joins when the neighbour there is on the board and
// is a rail cell (isRails is asked only for positions on the board); the finish cell also joins
// upwards and the start cell downwards, whatever lies beyond the edge.
RailsArms ArmsAt(const Level& level, glm::ivec2 index, const std::function<bool(glm::ivec2)>& isRails);

// The level's initial track: every Rails cell of itemsShuffled, x outer and z inner.
struct PlacedRailsTile
{
    glm::ivec2 index;
    RailsTile tile;
};
std::vector<PlacedRailsTile> TileLevel(const Level& level);

std::string_view RailsName(Rails shape);

} // namespace Pomora::Orevane

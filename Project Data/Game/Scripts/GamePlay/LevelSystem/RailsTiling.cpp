/*
 * Chooses the rail piece and rotation for each rail cell from the sides on which it joins track.
 * TileLevel walks the board, ArmsAt asks about the four neighbours of a cell, and TileForArms
 * turns the answer into a shape and an angle. Nothing is kept between calls, so a changed board is
 * tiled by asking again.
 */
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/RailsTiling.h"

#include "Project Data/Game/Scripts/GamePlay/LevelSystem/CellType.h"

namespace Pomora::Orevane
{

RailsTile TileForArms(RailsArms arms)
{
    const int count = arms.up + arms.right + arms.down + arms.left;
    switch (count)
    {
    case 1:
        // A dead end has no piece of its own: it shows a Straight along the axis of its one arm.
        return {Rails::Straight, arms.up || arms.down ? 0 : 90};
    case 2:
        if (arms.up && arms.down) return {Rails::Straight, 0};
        if (arms.left && arms.right) return {Rails::Straight, 90};
        // Each further 90 degrees moves both arms one side on in the order up, right, down, left,
        // so up+right at 0 becomes right+down at 90.
        if (arms.up && arms.right) return {Rails::Turn, 0};
        if (arms.right && arms.down) return {Rails::Turn, 90};
        if (arms.down && arms.left) return {Rails::Turn, 180};
        return {Rails::Turn, 270};
    case 3:
        // The missing arm is the one Cross3 lacks (left at 0), turned into place.
        if (!arms.left) return {Rails::Cross3, 0};
        if (!arms.up) return {Rails::Cross3, 90};
        if (!arms.right) return {Rails::Cross3, 180};
        return {Rails::Cross3, 270};
    // Four arms and no arms both end here.
    default:
        // A lone rail cell shows a crossing, so that any neighbour it gets later looks joined.
        return {Rails::Cross4, 0};
    }
}

RailsArms ArmsAt(const Level& level, glm::ivec2 index, const std::function<bool(glm::ivec2)>& isRails)
{
    const auto joins = [&](int x, int z) {
        // The bounds are tested before isRails is called, because the lookup TileLevel passes in
        // throws for an index outside its vectors.
        return x >= 0 && x < level.size.x && z >= 0 && z < level.size.y && isRails(glm::ivec2{x, z});
    };
    RailsArms arms;
    arms.up = joins(index.x, index.y + 1) || index == level.finish;
    arms.right = joins(index.x + 1, index.y);
    arms.down = joins(index.x, index.y - 1) || index == level.start;
    arms.left = joins(index.x - 1, index.y);
    return arms;
}

std::vector<PlacedRailsTile> TileLevel(const Level& level)
{
    const auto isRails = [&](glm::ivec2 at)
    { return level.itemsShuffled.at(at.x).ints.at(at.y) == static_cast<int>(CellType::Rails); };
    std::vector<PlacedRailsTile> tiles;
    for (int x = 0; x < level.size.x; ++x)
        for (int z = 0; z < level.size.y; ++z)
            if (isRails({x, z})) tiles.push_back({{x, z}, TileForArms(ArmsAt(level, {x, z}, isRails))});
    return tiles;
}

std::string_view RailsName(Rails shape)
{
    switch (shape)
    {
    case Rails::Cross3:
        return "Cross3";
    case Rails::Cross4:
        return "Cross4";
    case Rails::Straight:
        return "Straight";
    case Rails::Turn:
        return "Turn";
    default:
        return "None";
    }
}

} // namespace Pomora::Orevane

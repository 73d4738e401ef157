#include "Project Data/Game/Scripts/GamePlay/LevelSystem/RailsTiling.h"
#include "Tests/Solver/Boards.h"

#include <gtest/gtest.h>

#include <set>

namespace Pomora::Orevane
{
namespace
{

struct ArmsCase
{
    RailsArms arms;
    RailsTile tile;
};

// Every one of the sixteen arm sets, with the piece the board shows for it.
const ArmsCase kArmsTable[] = {
    {{false, false, false, false}, {Rails::Cross4, 0}},
    {{true, false, false, false}, {Rails::Straight, 0}},
    {{false, false, true, false}, {Rails::Straight, 0}},
    {{false, true, false, false}, {Rails::Straight, 90}},
    {{false, false, false, true}, {Rails::Straight, 90}},
    {{true, false, true, false}, {Rails::Straight, 0}},
    {{false, true, false, true}, {Rails::Straight, 90}},
    {{true, true, false, false}, {Rails::Turn, 0}},
    {{false, true, true, false}, {Rails::Turn, 90}},
    {{false, false, true, true}, {Rails::Turn, 180}},
    {{true, false, false, true}, {Rails::Turn, 270}},
    {{false, true, true, true}, {Rails::Cross3, 90}},
    {{true, false, true, true}, {Rails::Cross3, 180}},
    {{true, true, false, true}, {Rails::Cross3, 270}},
    {{true, true, true, false}, {Rails::Cross3, 0}},
    {{true, true, true, true}, {Rails::Cross4, 0}},
};

TEST(BoardTiling, EveryArmSetGivesItsPiece)
{
    std::set<int> seen;
    for (const auto& c : kArmsTable)
    {
        const int key = c.arms.up | c.arms.right << 1 | c.arms.down << 2 | c.arms.left << 3;
        seen.insert(key);
        const RailsTile got = TileForArms(c.arms);
        EXPECT_EQ(got.shape, c.tile.shape) << "arms " << key;
        EXPECT_EQ(got.angle, c.tile.angle) << "arms " << key;
    }
    EXPECT_EQ(seen.size(), 16u);
}

// Rotating the authored arms of a piece by its angle must give back the arms it was chosen
// for; this catches a table whose angles turn the wrong way.
TEST(BoardTiling, ChosenAngleTurnsAuthoredArmsOntoTheCellsArms)
{
    const auto authored = [](Rails shape) -> RailsArms
    {
        switch (shape)
        {
        case Rails::Straight:
            return {true, false, true, false};
        case Rails::Turn:
            return {true, true, false, false};
        case Rails::Cross3:
            return {true, true, true, false};
        default:
            return {true, true, true, true};
        }
    };
    const auto turnQuarter = [](RailsArms a) { return RailsArms{a.left, a.up, a.right, a.down}; };
    for (const auto& c : kArmsTable)
    {
        const int count = c.arms.up + c.arms.right + c.arms.down + c.arms.left;
        if (count < 2) continue; // lone and end pieces show more arms than they have
        RailsArms shown = authored(c.tile.shape);
        for (int a = 0; a < c.tile.angle; a += 90)
            shown = turnQuarter(shown);
        EXPECT_EQ(shown, c.arms) << RailsName(c.tile.shape) << " " << c.tile.angle;
    }
}

TEST(BoardTiling, LevelTrackJoinsOnlyRailNeighboursAndBothEnds)
{
    const Level level = Boards::MakeLevel({"m r r m", //
                                           "r r r m", //
                                           "r . s r"},
                                          {0, 0}, {2, 2});
    struct Expect
    {
        glm::ivec2 at;
        RailsTile tile;
    };
    const Expect expected[] = {
        {{0, 0}, {Rails::Straight, 0}}, // the start joins downwards off the board
        {{0, 1}, {Rails::Turn, 90}},    // the hole beside it does not join
        {{1, 1}, {Rails::Cross3, 270}}, // nor the hole below
        {{1, 2}, {Rails::Turn, 90}},    // the top edge is no finish here
        {{2, 1}, {Rails::Turn, 270}},   // a static tile below does not join
        {{2, 2}, {Rails::Cross3, 180}}, // the finish joins upwards off the board
        {{3, 0}, {Rails::Cross4, 0}},   // no rail neighbour at all
    };
    const std::vector<PlacedRailsTile> tiles = TileLevel(level);
    ASSERT_EQ(tiles.size(), std::size(expected));
    for (std::size_t i = 0; i < tiles.size(); ++i)
    {
        EXPECT_EQ(tiles[i].index, expected[i].at) << i;
        EXPECT_EQ(tiles[i].tile, expected[i].tile) << tiles[i].index.x << "," << tiles[i].index.y;
    }
}

} // namespace
} // namespace Pomora::Orevane

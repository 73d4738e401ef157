#include "Tests/Game/BoardFixture.h"

#include "Project Data/Game/Scripts/GamePlay/Game/MineBehaviour.h"
#include "Project Data/Game/Scripts/GamePlay/Game/RailsBehaviour.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/RailsTiling.h"

#include <cmath>

namespace Pomora::Orevane
{
namespace
{

// The boards here are never solved, so that play goes on after every move.
class BoardMove : public BoardTest
{
protected:
    // One swipe, held until the controller has seen it.
    void SwipeOnce(glm::ivec2 direction)
    {
        const glm::vec2 middle(270.0f, 480.0f);
        host.Press(middle);
        host.Step();
        host.MoveMouse(middle + glm::vec2(direction) * 120.0f);
        host.Step(2);
        host.Release();
    }
    void Settle() { host.StepSeconds(0.5f); }

    // Every rail tile shows what the tiling gives for the board as it stands now.
    void ExpectTrackMatchesBoard()
    {
        Level now = Controller().level;
        for (int x = 0; x < now.size.x; ++x)
            for (int z = 0; z < now.size.y; ++z)
                now.itemsShuffled[x].ints[z] = static_cast<int>(Cell(x, z).Type());
        for (const PlacedRailsTile& placed : TileLevel(now))
        {
            const RailsBehaviour& rails = *Cell(placed.index.x, placed.index.y).railsBehaviourRef;
            EXPECT_EQ(rails.currentRailsType, placed.tile.shape) << placed.index.x << "," << placed.index.y;
            EXPECT_EQ(std::lround(rails.Object().EulerAngles().y) % 360, placed.tile.angle)
                << placed.index.x << "," << placed.index.y;
        }
    }
};

TEST_F(BoardMove, ASwipeSlidesTheTileBehindTheHoleIntoIt)
{
    struct Case
    {
        glm::ivec2 swipe;
        glm::ivec2 hole;
        const char* name;
    };
    const Case cases[] = {
        {{1, 0}, {0, 1}, "right"},
        {{-1, 0}, {2, 1}, "left"},
        {{0, 1}, {1, 0}, "up"},
        {{0, -1}, {1, 2}, "down"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Play(MakeLevel({"m m m", "m . m", "m m m"}, {0, 0}, {2, 2}));
        const glm::ivec2 from = glm::ivec2(1, 1) - c.swipe;
        CellBehaviour* tile = &Cell(from.x, from.y);
        SwipeOnce(c.swipe);
        EXPECT_EQ(CellBehaviour::EmptyCellPosition(), c.hole);
        EXPECT_EQ(&Cell(1, 1), tile);
        Settle();
        EXPECT_EQ(tile->Object().Position(), glm::vec3(1, 0, 1));
        EXPECT_TRUE(Controller().isTouchActive);
    }
}

TEST_F(BoardMove, SwipesWithNoMovableTileBehindTheHoleDoNothing)
{
    // Static, gold and mine tiles never move, and the board's edge has nothing to move.
    Play(MakeLevel({"s . g", "x x m"}, {0, 0}, {0, 1}));
    const std::string before = Text();
    for (glm::ivec2 swipe : {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)})
    {
        SwipeOnce(swipe);
        Settle();
        EXPECT_EQ(Text(), before) << swipe.x << "," << swipe.y;
        EXPECT_TRUE(Controller().isTouchActive);
    }
    // A plain tile below the hole still answers.
    Play(MakeLevel({"s . g", "x m x"}, {0, 0}, {0, 1}));
    SwipeOnce({0, 1});
    EXPECT_EQ(Text(), "s m g\nx . x");
}

TEST_F(BoardMove, TheBoardSwapsAtOnceWhileTheTileSlidesThenSnaps)
{
    Play(MakeLevel({"s r m", "r . r", "s r s"}, {1, 0}, {2, 2}));
    CellBehaviour& tile = Cell(0, 1);
    SwipeOnce({1, 0});
    EXPECT_EQ(Text(), "s r m\n. r r\ns r s") << "the field holds the new arrangement at once";
    EXPECT_FALSE(Controller().isTouchActive);
    const float during = tile.Object().Position().x;
    EXPECT_GT(during, 0.0f);
    EXPECT_LT(during, 1.0f);

    // A swipe during the slide is dropped, not queued.
    SwipeOnce({0, -1});
    Settle();
    EXPECT_EQ(Text(), "s r m\n. r r\ns r s");
    EXPECT_EQ(tile.Object().Position(), glm::vec3(1, 0, 1));
    EXPECT_TRUE(Controller().isTouchActive);
}

TEST_F(BoardMove, TrackReshapesAroundTheMovedTile)
{
    // The tile below the hole moves up: the rail above gains a neighbour, the one two cells
    // below loses one, and the tiles beside both cells are looked at again.
    Play(MakeLevel({"r r r", //
                    "r . r", //
                    "m r m", //
                    "r r r"},
                   {0, 0}, {2, 3}));
    ExpectTrackMatchesBoard();
    SwipeOnce({0, 1});
    EXPECT_EQ(Text(), "r r r\nr r r\nm . m\nr r r");
    ExpectTrackMatchesBoard();
    EXPECT_EQ(Cell(1, 3).railsBehaviourRef->currentRailsType, Rails::Cross3);
    EXPECT_EQ(Cell(1, 0).railsBehaviourRef->currentRailsType, Rails::Straight);
}

TEST_F(BoardMove, AfterAMoveEachMineFacesItsFirstRailNeighbour)
{
    struct Case
    {
        std::vector<std::string> rows;
        glm::ivec2 swipe;
        glm::ivec2 mineA, mineB;
        float angleA, angleB;
    };
    // Neighbours are tried down (0), right (270), left (90), up (180); movable tiles and the
    // hole never attract an entrance.
    const Case cases[] = {
        {{"m r m m", "r x r m", "m m x ."}, {0, -1}, {1, 1}, {2, 0}, 270.0f, 180.0f},
        {{"r x m", "m r .", "r x m"}, {0, 1}, {1, 2}, {1, 0}, 0.0f, 90.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rows.front());
        Play(MakeLevel(c.rows, {0, 0}, {2, 2}));
        SwipeOnce(c.swipe);
        Settle();
        for (MineBehaviour* mine : {MineBehaviour::mineOneRef, MineBehaviour::mineTwoRef})
        {
            const glm::ivec2 at = mine->IndexPosition();
            ASSERT_TRUE(at == c.mineA || at == c.mineB);
            EXPECT_NEAR(mine->Object().LocalEulerAngles().y, at == c.mineA ? c.angleA : c.angleB, 1e-3f)
                << at.x << "," << at.y;
        }
    }
}

TEST_F(BoardMove, AMineWithoutRailNeighbourKeepsItsFacing)
{
    Play(MakeLevel({"x m .", "m m x"}, {0, 0}, {2, 1}));
    MineBehaviour::mineOneRef->UpdateRotation({0, 90, 0});
    MineBehaviour::mineTwoRef->UpdateRotation({0, 180, 0});
    SwipeOnce({1, 0});
    Settle();
    EXPECT_EQ(Text(), "x . m\nm m x");
    EXPECT_NEAR(MineBehaviour::mineOneRef->Object().LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_NEAR(MineBehaviour::mineTwoRef->Object().LocalEulerAngles().y, 180.0f, 1e-3f);
}

} // namespace
} // namespace Pomora::Orevane

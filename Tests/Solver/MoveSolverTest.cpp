#include "Project Data/Game/Scripts/GamePlay/PathFinding/MoveSolver.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelFile.h"
#include "Tests/Solver/Boards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace
{

using namespace Boards;

struct Known
{
    const char* name;
    std::vector<std::string> rows;
    glm::ivec2 start;
    glm::ivec2 finish;
    std::vector<glm::ivec2> swipes;
};

const glm::ivec2 R{1, 0}, L{-1, 0}, U{0, 1}, D{0, -1};

class MoveSolverKnown : public ::testing::TestWithParam<Known>
{
protected:
    void SetUp() override
    {
        PathFinder::SetRandomSource([](int) { return 0; });
    }
};

TEST_P(MoveSolverKnown, FindsTheFewestSwipesAndTheyReplayToASolvedBoard)
{
    const Known& known = GetParam();
    Board board(known.rows, known.start, known.finish);
    const MoveSolver::Solution solution = MoveSolver::Solve(board.level, 10000);
    ASSERT_TRUE(solution.found);
    EXPECT_TRUE(solution.exact);
    EXPECT_EQ(solution.swipes, known.swipes);

    glm::ivec2 hole = board.field.FindEmptyCell();
    for (glm::ivec2 swipe : solution.swipes)
    {
        ASSERT_TRUE(board.field.IsMoveAlowed(hole, swipe));
        hole = board.field.Move(hole, swipe);
    }
    Pathfinder::Path route;
    EXPECT_TRUE(board.Check(route));
}

INSTANTIATE_TEST_SUITE_P(
    Boards, MoveSolverKnown,
    ::testing::Values(Known{"already_solved", {"s r s", "s r .", "s r s"}, {1, 0}, {1, 2}, {}},
                      // The rail left of the hole slides right into the gap.
                      Known{"one_swipe", {"s r s", "r . s", "s r s"}, {1, 0}, {1, 2}, {R}},
                      // The plain tile in the gap has to leave first, then the rail comes in.
                      Known{"plain_tile_in_the_way", {"s r s", ". m r", "s r s"}, {1, 0}, {1, 2}, {L, L}},
                      Known{
                          "gold_bar_stays_put", {"s r s", "s g s", ". m r", "s r s"}, {1, 0}, {1, 3}, {L, L}},
                      // The start cell is reached through the tunnel.
                      Known{"through_the_tunnel", {"r s s s", "x s x s", "s . m r"}, {2, 0}, {0, 2}, {L, L}},
                      // The plain tile steps aside, the finish rail drops into the gap and the spare rail
                      // takes the finish.
                      Known{"round_the_corner", {"s r r", "s m .", "s r s"}, {1, 0}, {1, 2}, {R, D, L}}),
    [](const ::testing::TestParamInfo<Known>& info) { return std::string(info.param.name); });

TEST(MoveSolver, TooFewRailsIsUnsolvableAfterSearchingEverything)
{
    Board board({"s r s", ". m s", "s r s"}, {1, 0}, {1, 2});
    const MoveSolver::Solution solution = MoveSolver::Solve(board.level, 10000);
    EXPECT_FALSE(solution.found);
    EXPECT_FALSE(solution.exact);
    EXPECT_GT(solution.states, 1u);
    EXPECT_LT(solution.states, 10000u);
}

TEST(MoveSolver, RefusesABoardPastTheLargest)
{
    Board board({"s r s", ". m s", "s r s"}, {1, 0}, {1, 2});
    board.level.size.x = Pomora::Orevane::MAX_BOARD_SIDE + 1;
    EXPECT_THROW(MoveSolver::Solve(board.level, 10000), std::invalid_argument);
}

TEST(MoveSolver, TheGuidedSearchFindsAsFewSwipesAsBreadthFirst)
{
    PathFinder::SetRandomSource([](int) { return 0; });
    const unsigned seed = std::random_device()();
    std::mt19937 random(seed);
    int solvable = 0;
    for (int board = 0; board < 600; ++board)
    {
        const Level level = RandomLevel(random);
        const MoveSolver::Solution breadth = MoveSolver::SolveBreadthFirst(level, 20000);
        // Breadth-first search that ran out of its bound, finding or not, is no yardstick.
        if (!breadth.exact && (breadth.found || breadth.states >= 20000)) continue;
        const MoveSolver::Solution guided = MoveSolver::Solve(level, 20000);
        ASSERT_EQ(guided.found, breadth.found) << "seed " << seed << " board " << board;
        ASSERT_EQ(guided.swipes.size(), breadth.swipes.size()) << "seed " << seed << " board " << board;
        EXPECT_EQ(guided.exact, breadth.found);
        solvable += guided.found && !guided.swipes.empty();

        // The guided swipes are allowed and solve the board at the last one, not before.
        RecordBoard played(level);
        glm::ivec2 hole = played.field.FindEmptyCell();
        Pathfinder::Path route;
        for (std::size_t k = 0; k < guided.swipes.size(); ++k)
        {
            ASSERT_TRUE(played.field.IsMoveAlowed(hole, guided.swipes[k])) << "seed " << seed;
            hole = played.field.Move(hole, guided.swipes[k]);
            ASSERT_EQ(PathFinder::IsLevelCompleted(played.level, played.field, route), k + 1 == guided.swipes.size())
                << "seed " << seed << " board " << board << " swipe " << k;
        }
    }
    EXPECT_GT(solvable, 50) << "seed " << seed;
}

// The shipped levels that breadth-first search finishes in a small bound: the first sixty
// and a few of the junction-rich ones after them.
TEST(MoveSolver, TheGuidedSearchAgreesWithBreadthFirstOnShippedLevels)
{
    PathFinder::SetRandomSource([](int) { return 0; });
    const std::string folder = std::string(RAIL_SOURCE_DIR) + "/Content/Levels/";
    int compared = 0;
    for (int number = 1; number <= 80; ++number)
    {
        const Level level = LevelFile::Read(folder + "level" + (number < 10 ? "0" : "") + std::to_string(number) + ".json");
        const MoveSolver::Solution breadth = MoveSolver::SolveBreadthFirst(level, 20000);
        if (!breadth.exact) continue;
        const MoveSolver::Solution guided = MoveSolver::Solve(level, 20000);
        EXPECT_TRUE(guided.exact) << "level " << number;
        EXPECT_EQ(guided.swipes.size(), breadth.swipes.size()) << "level " << number;
        ++compared;
    }
    EXPECT_GE(compared, 65);
}

// Past the bound the greedy searches start again from the level's own arrangement, not from
// the last one the exact search checked: their line is allowed and solves the board.
TEST(MoveSolver, PastTheBoundTheLineSolvesTheLaidOutBoard)
{
    PathFinder::SetRandomSource([](int) { return 0; });
    const std::string folder = std::string(RAIL_SOURCE_DIR) + "/Content/Levels/";
    for (const auto& [name, bound] : {std::pair{"level100.json", 300}, std::pair{"level120.json", 100}})
    {
        const Level level = LevelFile::Read(folder + name);
        const MoveSolver::Solution solution = MoveSolver::Solve(level, static_cast<std::size_t>(bound));
        ASSERT_TRUE(solution.found) << name;
        ASSERT_FALSE(solution.exact) << name;
        RecordBoard played(level);
        glm::ivec2 hole = played.field.FindEmptyCell();
        for (glm::ivec2 swipe : solution.swipes)
        {
            ASSERT_TRUE(played.field.IsMoveAlowed(hole, swipe)) << name;
            hole = played.field.Move(hole, swipe);
        }
        Pathfinder::Path route;
        EXPECT_TRUE(PathFinder::IsLevelCompleted(played.level, played.field, route)) << name;
    }
}

TEST(MoveSolver, SwipesAreTriedRightLeftUpDown)
{
    EXPECT_EQ(MoveSolver::Swipes(), (std::vector<glm::ivec2>{R, L, U, D}));
}

} // namespace

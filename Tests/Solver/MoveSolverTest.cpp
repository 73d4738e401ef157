#include "Project Data/Game/Scripts/GamePlay/PathFinding/MoveSolver.h"
#include "Tests/Solver/Boards.h"

#include <gtest/gtest.h>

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

TEST(MoveSolver, SwipesAreTriedRightLeftUpDown)
{
    EXPECT_EQ(MoveSolver::Swipes(), (std::vector<glm::ivec2>{R, L, U, D}));
}

} // namespace

#include "Project Data/Game/Scripts/GamePlay/PathFinding/MoveHeuristic.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/MoveSolver.h"
#include "Tests/Solver/Boards.h"

#include <gtest/gtest.h>

#include <random>

namespace
{

using namespace Boards;

int WalkBound(const Level& level)
{
    MoveBoard board(level);
    std::vector<MoveBoard::Word> arrangement(static_cast<std::size_t>(board.Words()));
    board.Initial(arrangement.data());
    return MoveHeuristic(level, board).WalkBound(arrangement.data());
}

struct Case
{
    const char* name;
    std::vector<std::string> rows;
    glm::ivec2 start;
    glm::ivec2 finish;
    int bound;
};

class HoleWalkBoundCase : public ::testing::TestWithParam<Case>
{
};

TEST_P(HoleWalkBoundCase, CountsTheHolesStepsOverTheGaps)
{
    const Case& known = GetParam();
    EXPECT_EQ(WalkBound(MakeLevel(known.rows, known.start, known.finish)), known.bound);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, HoleWalkBoundCase,
    ::testing::Values(
        // One gap beside the hole: a step onto it and one off it, as a rail comes in.
        Case{"one_gap_beside", {"s r s", ". m r", "s r s"}, {1, 0}, {1, 2}, 2},
        // The gold bar holds the route to its column.
        Case{"past_a_gold_bar", {"s r s", "s g s", ". m r", "s r s"}, {1, 0}, {1, 3}, 2},
        // Gaps on both sides of the hole: to the nearer one and back across to the other.
        Case{"gaps_either_side", {"s r r r s", "r m . m r", "s s s s s"}, {4, 1}, {0, 1}, 4},
        // Gaps above and to the side add their steps along and across.
        Case{"across_and_along", {"s m r", "s r s", "s r s", ". m r"}, {1, 0}, {1, 3}, 5},
        // The route goes through the tunnel; its one gap, the start, is beside the hole.
        Case{"through_the_tunnel", {"r s s s", "x s x s", "s . m r"}, {2, 0}, {0, 2}, 2},
        // No route at all: the statics wall the finish off.
        Case{"walled_off", {"s r s", "s s s", ". m r", "s r s"}, {1, 0}, {1, 3}, MoveHeuristic::UNSOLVABLE}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The bound never exceeds the fewest swipes that breadth-first search finds, on small random
// boards with gold bars, the tunnel and fixed cells, wandered from their start.
TEST(HoleWalkBound, NeverAboveTheFewestSwipes)
{
    PathFinder::SetRandomSource([](int) { return 0; });
    const unsigned seed = std::random_device()();
    std::mt19937 random(seed);
    int compared = 0, tight = 0;
    for (int board = 0; board < 3000 && compared < 400; ++board)
    {
        const Level drawn = RandomLevel(random);
        const Level level = After(drawn, Wander(drawn, static_cast<int>(random() % 10), random));
        const MoveSolver::Solution fewest = MoveSolver::SolveBreadthFirst(level, 20000);
        if (!fewest.exact || fewest.swipes.empty()) continue;
        const int bound = WalkBound(level);
        ASSERT_LE(bound, static_cast<int>(fewest.swipes.size())) << "seed " << seed << " board " << board;
        tight += bound == static_cast<int>(fewest.swipes.size());
        ++compared;
    }
    EXPECT_GT(compared, 200) << "seed " << seed;
    EXPECT_GT(tight, compared / 10) << "seed " << seed;
}

} // namespace

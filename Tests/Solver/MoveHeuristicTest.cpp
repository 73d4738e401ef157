#include "Project Data/Game/Scripts/GamePlay/PathFinding/MoveHeuristic.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/MoveSolver.h"
#include "Tests/Solver/Boards.h"

#include <gtest/gtest.h>

#include <random>

namespace
{

using namespace Boards;

// The bound of every arrangement on a fewest line, the last (solved) one included.
std::vector<int> BoundsAlong(const Level& level, const std::vector<glm::ivec2>& line)
{
    MoveBoard board(level);
    const MoveHeuristic heuristic(level, board);
    std::vector<MoveBoard::Word> now(static_cast<std::size_t>(board.Words())), next(now.size());
    board.Initial(now.data());
    std::vector<int> bounds;
    for (std::size_t k = 0;; ++k)
    {
        const int rails = heuristic.RailsBound(now.data());
        bounds.push_back(rails == 0 ? 0 : heuristic.Bound(now.data(), rails));
        if (k == line.size()) return bounds;
        int swipe = 0;
        while (MoveSolver::Swipes()[static_cast<std::size_t>(swipe)] != line[k])
            ++swipe;
        board.Move(now.data(), swipe, next.data());
        now.swap(next);
    }
}

// Random boards with gold bars, the tunnel and fixed cells, up to 6 x 6 so that a board has
// two halves worth the name: along the fewest line breadth-first search finds, the bound never
// passes the swipes left, and it is 0 on the solved board at its end.
TEST(MoveHeuristic, NeverMoreThanTheSwipesLeft)
{
    PathFinder::SetRandomSource([](int) { return 0; });
    const unsigned seed = std::random_device()();
    std::mt19937 random(seed);
    int lines = 0, tight = 0;
    for (int board = 0; board < 3000 && lines < 150; ++board)
    {
        const Level level = RandomLevel(random, 6);
        const MoveSolver::Solution fewest = MoveSolver::SolveBreadthFirst(level, 20000);
        if (!fewest.exact || fewest.swipes.empty()) continue;
        const std::vector<int> bounds = BoundsAlong(level, fewest.swipes);
        for (std::size_t k = 0; k < bounds.size(); ++k)
            ASSERT_LE(bounds[k], static_cast<int>(fewest.swipes.size() - k))
                << "seed " << seed << " board " << board << " after " << k << " swipes";
        EXPECT_EQ(bounds.back(), 0) << "seed " << seed << " board " << board;
        tight += bounds.front() == static_cast<int>(fewest.swipes.size());
        ++lines;
    }
    EXPECT_GE(lines, 100) << "seed " << seed;
    // A bound of 0 or 1 everywhere would pass too: most fewest lines here are short and plain.
    EXPECT_GE(tight, lines / 6) << "seed " << seed;
}

// A rail to bring in at each end of a long board, one swipe from the route at the foot and
// round a corner at the head: the hole does the work at one end, walks to the other and does
// it again. Each half counts its own work, so the bound is more than either end's alone.
TEST(MoveHeuristic, WorkInEachHalfAddsUp)
{
    PathFinder::SetRandomSource([](int) { return 0; });
    const std::vector<std::string> head{"m r m", "m m r", "m r .", "m r m"};
    const std::vector<std::string> foot{"m r m", "m r m", "r m m", "m r m"};
    const std::vector<std::string> headDone{"m r m", "m r m", "m r .", "m r m"};
    const std::vector<std::string> footDone{"m r m", "m r m", "m r m", "m r m"};
    auto rootAndFewest = [](std::vector<std::string> rows, const std::vector<std::string>& lower)
    {
        rows.insert(rows.end(), lower.begin(), lower.end());
        Board board(rows, {1, 0}, {1, 7});
        const MoveSolver::Solution fewest = MoveSolver::SolveBreadthFirst(board.level, 200000);
        EXPECT_TRUE(fewest.exact);
        return std::pair{BoundsAlong(board.level, fewest.swipes).front(), static_cast<int>(fewest.swipes.size())};
    };
    const auto [both, fewest] = rootAndFewest(head, foot);
    const auto [headOnly, headFewest] = rootAndFewest(head, footDone);
    const auto [footOnly, footFewest] = rootAndFewest(headDone, foot);
    EXPECT_LE(both, fewest);
    EXPECT_GT(both, std::max(headOnly, footOnly));
}

} // namespace

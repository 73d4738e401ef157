#include "Project Data/Game/Scripts/GamePlay/PathFinding/HintSolver.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelFile.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/MoveSolver.h"
#include "Tests/Solver/Boards.h"

#include <gtest/gtest.h>

#include <random>

namespace
{

using namespace Boards;

const glm::ivec2 R{1, 0}, L{-1, 0}, U{0, 1}, D{0, -1};

// The level standing as the swipes leave it.
Level After(const Level& level, const std::vector<glm::ivec2>& swipes)
{
    RecordBoard board(level);
    glm::ivec2 hole = board.field.FindEmptyCell();
    for (glm::ivec2 swipe : swipes)
        hole = board.field.Move(hole, swipe);
    Level reached = level;
    reached.itemsShuffled = ArrangementTable(board.field);
    return reached;
}

// Swipes that are allowed and solve the board at the last one, not before.
::testing::AssertionResult SolvesAtTheEnd(const Level& level, const std::vector<glm::ivec2>& swipes)
{
    RecordBoard board(level);
    glm::ivec2 hole = board.field.FindEmptyCell();
    Pathfinder::Path route;
    for (std::size_t k = 0; k < swipes.size(); ++k)
    {
        if (!board.field.IsMoveAlowed(hole, swipes[k])) return ::testing::AssertionFailure() << "swipe " << k << " not allowed";
        hole = board.field.Move(hole, swipes[k]);
        if (PathFinder::IsLevelCompleted(board.level, board.field, route) != (k + 1 == swipes.size()))
            return ::testing::AssertionFailure() << "solved or not at swipe " << k;
    }
    return ::testing::AssertionSuccess();
}

// Arrangements wandered to on small boards: the hint's line is as short as breadth-first
// search finds from there, and its first swipe leaves a board one swipe nearer.
TEST(HintSolver, TheFirstSwipeBeginsAFewestLine)
{
    PathFinder::SetRandomSource([](int) { return 0; });
    const unsigned seed = std::random_device()();
    std::mt19937 random(seed);
    int compared = 0;
    for (int board = 0; board < 2000 && compared < 150; ++board)
    {
        const Level level = RandomLevel(random);
        const MoveSolver::Solution start = MoveSolver::SolveBreadthFirst(level, 20000);
        if (!start.exact || start.swipes.empty()) continue;
        const std::vector<glm::ivec2> played = Wander(level, 1 + static_cast<int>(random() % 12), random);
        const Level reached = After(level, played);
        const MoveSolver::Solution fewest = MoveSolver::SolveBreadthFirst(reached, 20000);
        if (!fewest.exact) continue;

        const HintSolver::Hint hint = HintSolver::Solve(level, played);
        ASSERT_TRUE(hint.exact) << "seed " << seed << " board " << board;
        ASSERT_EQ(hint.swipes.size(), fewest.swipes.size()) << "seed " << seed << " board " << board;
        EXPECT_TRUE(SolvesAtTheEnd(reached, hint.swipes)) << "seed " << seed << " board " << board;
        if (hint.swipes.size() > 1)
        {
            const MoveSolver::Solution next =
                MoveSolver::SolveBreadthFirst(After(reached, {hint.swipes.front()}), 20000);
            EXPECT_EQ(next.swipes.size() + 1, fewest.swipes.size()) << "seed " << seed << " board " << board;
        }
        ++compared;
    }
    EXPECT_GT(compared, 50) << "seed " << seed;
}

// A shipped level wandered far from its start, searched with too small a bound: the line is
// longer than the fewest perhaps, and said to be, but it is a line that solves the board.
TEST(HintSolver, PastTheBoundItStillGivesAValidLine)
{
    PathFinder::SetRandomSource([](int) { return 0; });
    const Level level = LevelFile::Read(std::string(RAIL_SOURCE_DIR) + "/Content/Levels/level150.json");
    std::mt19937 random(150);
    for (int walk = 0; walk < 3; ++walk)
    {
        const std::vector<glm::ivec2> played = Wander(level, 40, random);
        for (std::size_t bound : {std::size_t{1}, std::size_t{50}})
        {
            const HintSolver::Hint hint = HintSolver::Solve(level, played, bound);
            ASSERT_TRUE(hint.found) << "walk " << walk << " bound " << bound;
            EXPECT_FALSE(hint.exact);
            EXPECT_TRUE(SolvesAtTheEnd(After(level, played), hint.swipes)) << "walk " << walk << " bound " << bound;
            EXPECT_NE(HintSolver::Text(hint).find("not proved fewest"), std::string::npos);
        }
    }
}

TEST(HintSolver, RoundTripsLeadBackToTheStartsAnswer)
{
    PathFinder::SetRandomSource([](int) { return 0; });
    Board board({"s r r", "s m .", "s r s"}, {1, 0}, {1, 2});
    const HintSolver::Hint there = HintSolver::Solve(board.level, {});
    const HintSolver::Hint back = HintSolver::Solve(board.level, {R, L, D, U});
    EXPECT_EQ(there.swipes, (std::vector<glm::ivec2>{R, D, L}));
    EXPECT_EQ(back.swipes, there.swipes);
    EXPECT_TRUE(back.exact);
    EXPECT_EQ(HintSolver::Text(back), "next right, 3 swipes (fewest)");
}

TEST(HintSolver, ASolvedBoardHasNothingToShowAndAnIllegalSwipeIsRefused)
{
    Board solved({"s r s", "s r .", "s r s"}, {1, 0}, {1, 2});
    const HintSolver::Hint hint = HintSolver::Solve(solved.level, {});
    EXPECT_TRUE(hint.found);
    EXPECT_TRUE(hint.swipes.empty());
    // The hole is on the right edge: no tile right of it to slide left.
    EXPECT_THROW(HintSolver::Solve(solved.level, {L}), std::invalid_argument);
}


// A known line is only bettered: the root's bound meeting it proves it with no search, a shorter
// line is still found, and past the state bound the answer is never longer than the known line.
TEST(HintSolver, AKnownLineCapsTheSearch)
{
    PathFinder::SetRandomSource([](int) { return 0; });
    Board oneAway({"s r s", "s . r", "s r s"}, {1, 0}, {1, 2});
    const MoveSolver::Solution proved = MoveSolver::Solve(oneAway.level, 1000, {L});
    EXPECT_TRUE(proved.exact);
    EXPECT_EQ(proved.swipes, std::vector<glm::ivec2>{L});
    EXPECT_EQ(proved.states, 1u);

    Board threeAway({"s r r", "s m .", "s r s"}, {1, 0}, {1, 2});
    const MoveSolver::Solution shorter = MoveSolver::Solve(threeAway.level, 1000, {R, L, D, U, R, D, L});
    EXPECT_TRUE(shorter.exact);
    EXPECT_EQ(shorter.swipes, (std::vector<glm::ivec2>{R, D, L}));

    const Level level = LevelFile::Read(std::string(RAIL_SOURCE_DIR) + "/Content/Levels/level150.json");
    std::mt19937 random(150);
    for (int walk = 0; walk < 3; ++walk)
    {
        const std::vector<glm::ivec2> played = Wander(level, 40, random);
        const HintSolver::Hint wide = HintSolver::Solve(level, played);
        ASSERT_TRUE(wide.found);
        // Two longer: the last swipe undone and made again.
        std::vector<glm::ivec2> known{-played.back(), played.back()};
        known.insert(known.end(), wide.swipes.begin(), wide.swipes.end());
        const HintSolver::Hint narrow = HintSolver::Solve(level, played, 50, nullptr, &known);
        EXPECT_LE(narrow.states, 51u) << "walk " << walk;
        EXPECT_LE(narrow.swipes.size(), known.size()) << "walk " << walk;
        if (narrow.exact && wide.exact) EXPECT_EQ(narrow.swipes.size(), wide.swipes.size()) << "walk " << walk;
        EXPECT_TRUE(SolvesAtTheEnd(After(level, played), narrow.swipes)) << "walk " << walk;
    }
}

} // namespace

#include "Project Data/Game/Scripts/GamePlay/PathFinding/HintSolver.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/HintMemory.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelFile.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/MoveSolver.h"
#include "Tests/Solver/Boards.h"

#include <gtest/gtest.h>

#include <random>

namespace
{

using namespace Boards;

const glm::ivec2 R{1, 0}, L{-1, 0}, U{0, 1}, D{0, -1};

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
        for (std::size_t bound : {std::size_t{1}, std::size_t{10}})
        {
            const HintSolver::Hint hint = HintSolver::Solve(level, played, bound);
            ASSERT_TRUE(hint.found) << "walk " << walk << " bound " << bound;
            EXPECT_FALSE(hint.exact);
            EXPECT_TRUE(SolvesAtTheEnd(After(level, played), hint.swipes)) << "walk " << walk << " bound " << bound;
            EXPECT_NE(HintSolver::Text(hint).find("not proved fewest"), std::string::npos);
        }
    }
}

// Searched a few arrangements at a time, as the page does a slice a frame, a hint ends with the
// answer of a search run in one go, swipe for swipe, through every step: the exact search, the
// greedy passes past its bound, a known line's cap, and the way back along the start's line,
// given or searched.
TEST(HintSolver, SlicedEndsAsASearchInOneGo)
{
    PathFinder::SetRandomSource([](int) { return 0; });
    struct Case
    {
        const char* file;
        int swipes;
        unsigned seed;
        std::size_t bound;
        bool start, cap;
    };
    const Case cases[] = {
        {"level100", 20, 1, 2000, false, false}, // proved within the bound
        {"level150", 40, 2, 10, false, false},   // past it: greedy, then the start's search
        {"level150", 40, 3, 10, true, false},    // the start's line given
        {"level120", 60, 4, 300, false, true},   // capped by a known line
        {"level100", 0, 5, 2000, false, false},  // the start itself
    };
    for (const Case& each : cases)
    {
        SCOPED_TRACE(std::string(each.file) + " after " + std::to_string(each.swipes));
        const Level level = LevelFile::Read(std::string(RAIL_SOURCE_DIR) + "/Content/Levels/" + each.file + ".json");
        std::mt19937 random(each.seed);
        const std::vector<glm::ivec2> played = Wander(level, each.swipes, random);
        const MoveSolver::Solution start = MoveSolver::Solve(level, HintSolver::START_BOUND);
        ASSERT_TRUE(start.found);
        std::vector<glm::ivec2> cap;
        for (auto swipe = played.rbegin(); swipe != played.rend(); ++swipe)
            cap.push_back(-*swipe);
        cap.insert(cap.end(), start.swipes.begin(), start.swipes.end());
        const std::vector<glm::ivec2>* startLine = each.start ? &start.swipes : nullptr;
        const std::vector<glm::ivec2>* known = each.cap ? &cap : nullptr;

        const HintSolver::Hint whole = HintSolver::Solve(level, played, each.bound, startLine, known);
        for (std::size_t budget : {std::size_t{1}, std::size_t{37}})
        {
            HintSolver::Sliced sliced(level, played, each.bound, startLine, known);
            int slices = 1;
            while (!sliced.Advance(budget))
                ++slices;
            if (budget == 1) EXPECT_GT(slices, 1);
            EXPECT_TRUE(sliced.Advance(budget)); // and stays answered
            const HintSolver::Hint& hint = sliced.Answer();
            EXPECT_EQ(hint.found, whole.found) << "budget " << budget;
            EXPECT_EQ(hint.exact, whole.exact) << "budget " << budget;
            EXPECT_EQ(hint.states, whole.states) << "budget " << budget;
            EXPECT_EQ(hint.swipes, whole.swipes) << "budget " << budget;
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
        // Searched again as far with its own answer as the cap, it finds that answer again.
        const HintSolver::Hint again = HintSolver::Solve(level, played, HintSolver::STATE_BOUND, nullptr, &wide.swipes);
        EXPECT_EQ(again.swipes.size(), wide.swipes.size()) << "walk " << walk;
        EXPECT_EQ(again.exact, wide.exact) << "walk " << walk;
    }
}

// The fewest swipes from the level standing after the swipes, by breadth-first search; -1 when
// it is not proved.
int Fewest(const Level& level, const std::vector<glm::ivec2>& swipes)
{
    const MoveSolver::Solution fewest = MoveSolver::SolveBreadthFirst(After(level, swipes), 20000);
    return fewest.exact ? static_cast<int>(fewest.swipes.size()) : -1;
}

std::vector<glm::ivec2> Allowed(const Level& level)
{
    RecordBoard at(level);
    const glm::ivec2 hole = at.field.FindEmptyCell();
    std::vector<glm::ivec2> allowed;
    for (glm::ivec2 swipe : MoveSolver::Swipes())
        if (hole.x >= 0 && at.field.IsMoveAlowed(hole, swipe)) allowed.push_back(swipe);
    return allowed;
}

// Answers kept from arrangements wandered to on small boards, as a player asks: once, and then
// after each swipe off the answer's line. Every arrangement along a line is known at once, as
// few swipes from the end as breadth-first search says; off it the line kept is one longer at
// most and the search it caps finds the fewest; and two swipes away, whatever the memory says
// it has proved is the fewest, and any line it has solves the board.
TEST(HintMemory, AlongAnAnswerAllIsKnownAndAroundItWhatIsSaidIsTrue)
{
    PathFinder::SetRandomSource([](int) { return 0; });
    const unsigned seed = std::random_device()();
    std::mt19937 random(seed);
    int compared = 0, proved = 0;
    for (int board = 0; board < 3000 && compared < 100; ++board)
    {
        SCOPED_TRACE("seed " + std::to_string(seed) + " board " + std::to_string(board));
        const Level level = RandomLevel(random);
        if (!MoveSolver::SolveBreadthFirst(level, 20000).exact) continue;
        const std::vector<glm::ivec2> played = Wander(level, 1 + static_cast<int>(random() % 10), random);
        const Level reached = After(level, played);
        const HintSolver::Hint hint = HintSolver::Solve(level, played);
        if (!hint.exact || hint.swipes.empty()) continue;

        HintMemory memory;
        memory.Keep(level);
        memory.Record(reached, hint);
        for (std::size_t k = 0; k <= hint.swipes.size(); ++k)
        {
            const Level along = After(reached, {hint.swipes.begin(), hint.swipes.begin() + static_cast<long>(k)});
            const std::optional<HintSolver::Hint> known = memory.Known(along);
            ASSERT_TRUE(known && known->exact) << "swipe " << k;
            EXPECT_EQ(known->swipes.size(), hint.swipes.size() - k) << "swipe " << k;
            EXPECT_TRUE(known->swipes.empty() || SolvesAtTheEnd(along, known->swipes)) << "swipe " << k;
        }

        for (glm::ivec2 off : Allowed(reached))
        {
            if (off == hint.swipes.front()) continue;
            std::vector<glm::ivec2> then = played;
            then.push_back(off);
            const Level there = After(level, then);
            const int fewest = Fewest(level, then);
            if (fewest <= 0) continue;
            const std::optional<std::vector<glm::ivec2>> cap = memory.Line(there);
            ASSERT_TRUE(cap);
            EXPECT_LE(cap->size(), hint.swipes.size() + 1);
            EXPECT_TRUE(SolvesAtTheEnd(there, *cap));
            const HintSolver::Hint capped = HintSolver::Solve(level, then, HintSolver::STATE_BOUND, nullptr, &*cap);
            EXPECT_TRUE(capped.exact);
            EXPECT_EQ(static_cast<int>(capped.swipes.size()), fewest);
            EXPECT_TRUE(SolvesAtTheEnd(there, capped.swipes));
            memory.Record(there, capped);
        }

        for (glm::ivec2 first : Allowed(reached))
            for (glm::ivec2 second : Allowed(After(reached, {first})))
            {
                std::vector<glm::ivec2> then = played;
                then.insert(then.end(), {first, second});
                const Level there = After(level, then);
                const int fewest = Fewest(level, then);
                if (fewest <= 0) continue;
                if (const std::optional<HintSolver::Hint> known = memory.Known(there))
                {
                    EXPECT_EQ(static_cast<int>(known->swipes.size()), fewest);
                    ++proved;
                }
                if (const std::optional<std::vector<glm::ivec2>> line = memory.Line(there))
                {
                    EXPECT_GE(static_cast<int>(line->size()), fewest);
                    EXPECT_TRUE(SolvesAtTheEnd(there, *line));
                }
            }
        ++compared;
    }
    EXPECT_GT(compared, 50) << "seed " << seed;
    EXPECT_GT(proved, 50) << "seed " << seed;
}

// A restart lays the same level out again, its answers still hold; another level's do not.
// However many are recorded, the memory stays within its capacity and what it says stays true.
TEST(HintMemory, KeepsOneLevelWithinItsCapacity)
{
    PathFinder::SetRandomSource([](int) { return 0; });
    Board board({"r r m r m", "r . m m r", "m m r m s", "r m r m s"}, {0, 0}, {3, 3});
    const MoveSolver::Solution start = MoveSolver::Solve(board.level, HintSolver::START_BOUND);
    ASSERT_TRUE(start.exact);
    HintMemory memory;
    memory.Keep(board.level);
    memory.Record(board.level, start);
    Level reshuffled = After(board.level, {start.swipes.front()});
    memory.Keep(reshuffled);
    ASSERT_TRUE(memory.Known(board.level));
    EXPECT_EQ(memory.Known(board.level)->swipes, start.swipes);
    // A longer line through the same arrangements takes nothing from the fewest.
    const glm::ivec2 aside = Allowed(board.level).back();
    HintSolver::Hint longer;
    longer.found = true;
    longer.swipes = {aside, -aside};
    longer.swipes.insert(longer.swipes.end(), start.swipes.begin(), start.swipes.end());
    memory.Record(board.level, longer);
    ASSERT_TRUE(memory.Known(board.level));
    EXPECT_EQ(memory.Known(board.level)->swipes, start.swipes);

    Level moved = board.level;
    moved.finish = {3, 2};
    EXPECT_FALSE(memory.Known(moved)); // not the level kept
    memory.Keep(moved);
    EXPECT_FALSE(memory.Known(board.level));
    EXPECT_EQ(memory.Size(), 0u);

    // The way back over a wander and on along the start's line: a line, if a long one.
    memory.Keep(board.level);
    std::mt19937 random(7);
    std::size_t most = 0;
    bool cleared = false;
    for (int walk = 0; walk < 500; ++walk)
    {
        const std::vector<glm::ivec2> played = Wander(board.level, 200, random);
        HintSolver::Hint back;
        back.found = true;
        for (auto swipe = played.rbegin(); swipe != played.rend(); ++swipe)
            back.swipes.push_back(-*swipe);
        back.swipes.insert(back.swipes.end(), start.swipes.begin(), start.swipes.end());
        const Level reached = After(board.level, played);
        const std::size_t before = memory.Size();
        memory.Record(reached, back);
        cleared = cleared || memory.Size() < before;
        most = std::max(most, memory.Size());
        const std::optional<std::vector<glm::ivec2>> line = memory.Line(reached);
        ASSERT_TRUE(line) << "walk " << walk;
        ASSERT_LE(line->size(), back.swipes.size());
        ASSERT_TRUE(SolvesAtTheEnd(reached, *line)) << "walk " << walk;
    }
    EXPECT_TRUE(cleared);
    EXPECT_LE(most, HintMemory::CAPACITY);

    // A line longer than the memory keeps its end.
    HintSolver::Hint far;
    far.found = true;
    const std::vector<glm::ivec2> wander = Wander(board.level, 3 * static_cast<int>(HintMemory::CAPACITY), random);
    for (auto swipe = wander.rbegin(); swipe != wander.rend(); ++swipe)
        far.swipes.push_back(-*swipe);
    far.swipes.insert(far.swipes.end(), start.swipes.begin(), start.swipes.end());
    memory.Record(After(board.level, wander), far);
    EXPECT_LE(memory.Size(), HintMemory::CAPACITY);
    const std::vector<glm::ivec2> last(wander.begin(), wander.begin() + 100);
    const std::optional<std::vector<glm::ivec2>> line = memory.Line(After(board.level, last));
    ASSERT_TRUE(line);
    EXPECT_TRUE(SolvesAtTheEnd(After(board.level, last), *line));
}

// An answer that is not proved is shown again at once where it was searched, since a search
// there would end with it again; not once a shorter line is kept a swipe away, which may prove
// more. Whatever it says is true of the board.
TEST(HintMemory, AnUnprovedAnswerStandsUntilAShorterLineIsKeptBesideIt)
{
    PathFinder::SetRandomSource([](int) { return 0; });
    Board board({"r r m r m", "r . m m r", "m m r m s", "r m r m s"}, {0, 0}, {3, 3});
    std::mt19937 random(3);
    const std::vector<glm::ivec2> played = Wander(board.level, 12, random);
    const Level there = After(board.level, played);
    const HintSolver::Hint cut = HintSolver::Solve(board.level, played, 20);
    ASSERT_FALSE(cut.exact);
    HintMemory memory;
    memory.Keep(board.level);
    memory.Record(there, cut);
    std::optional<HintSolver::Hint> known = memory.Known(there);
    ASSERT_TRUE(known);
    EXPECT_FALSE(known->exact);
    EXPECT_EQ(known->swipes, cut.swipes);
    // Along it, where nothing was searched for, nothing is settled.
    EXPECT_FALSE(memory.Known(After(there, {cut.swipes.front()})));

    std::vector<glm::ivec2> then = played;
    then.push_back(Allowed(there).front() == cut.swipes.front() ? Allowed(there).back() : Allowed(there).front());
    const HintSolver::Hint beside = HintSolver::Solve(board.level, then);
    ASSERT_TRUE(beside.exact);
    ASSERT_LT(beside.swipes.size() + 1, cut.swipes.size());
    memory.Record(After(board.level, then), beside);
    EXPECT_FALSE(memory.Known(there));
    const std::optional<std::vector<glm::ivec2>> line = memory.Line(there);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->size(), beside.swipes.size() + 1);
    EXPECT_TRUE(SolvesAtTheEnd(there, *line));
}

} // namespace

/*
 * Checks the route search on small drawn boards: which routes it finds, in what order, how one is
 * picked and how the route is cut up for travel. Boards are drawn with the highest z on top, and a
 * route runs from finish to start until it is reversed. Most tests go through a board's Check or
 * its step-by-step Enumerate, and then read the candidates that the search leaves in static state.
 * The random source and log sink are static too, so tests that replace them affect later searches
 * until they are set again.
 */
#include "Tests/Solver/Boards.h"

#include "Project Data/Game/Scripts/GamePlay/PathFinding/StationaryPoint.h"

#include <gtest/gtest.h>

#include <deque>

namespace
{

using namespace Boards;
using Pathfinder::Path;
using Pathfinder::PathDirection;
using Pathfinder::RouteCount;
using Pathfinder::StationaryPoint;

class PathFinderTest : public ::testing::Test
{
protected:
    // Picking 0 takes the first candidate, which makes the routes predictable. It is set before
    // every test of this fixture because some tests install sources that refer to their own local
    // variables, and those must not be called once the test is over.
    void SetUp() override
    {
        PathFinder::SetRandomSource([](int) { return 0; });
    }
};

// Three by three, start (1, 0), finish (1, 2), a gold bar between them.
const std::vector<std::string> GOLD_LINE{
    "s r s",
    "s g s",
    ". r s",
};

TEST_F(PathFinderTest, WorkedExampleChainsFinishGoldStart)
{
    // The last row drawn is z = 0, so the start is the rail at the bottom, the gold bar sits at
    // (1, 1) and the finish is at the top.
    Board board(GOLD_LINE, {1, 0}, {1, 2});
    for (bool stepByStep : {false, true})
    {
        SCOPED_TRACE(stepByStep ? "step by step" : "counted");
        Path route;
        ASSERT_TRUE(stepByStep ? board.Enumerate(route) : board.Check(route));
        EXPECT_EQ(Text(route), "1,2 1,1 1,0");
        // Reversed, the same cells read in travel order, from start to finish.
        EXPECT_EQ(Text(route.ReversePathToPositions()), "1,0 1,1 1,2");
        EXPECT_EQ(CandidateTexts(), std::vector<std::string>{"1,2 1,1 1,0"});
        ASSERT_TRUE(route[0].StationaryPoint() && route[1].StationaryPoint() && route[2].StationaryPoint());
        EXPECT_EQ(route[0].StationaryPoint()->PointType(), StationaryPoint::Type::Finish);
        EXPECT_EQ(route[1].StationaryPoint()->PointType(), StationaryPoint::Type::Gold);
        EXPECT_EQ(route[2].StationaryPoint()->PointType(), StationaryPoint::Type::Start);
    }
}

TEST_F(PathFinderTest, StepByStepSearchLeavesLinksTellingWhichSearchEnteredANodeAndFromWhere)
{
    Board board(GOLD_LINE, {1, 0}, {1, 2});
    Path route;
    ASSERT_TRUE(board.Enumerate(route));
    const StationaryPoint* finish = route[0].StationaryPoint();
    const StationaryPoint* gold = route[1].StationaryPoint();
    // A link names the point whose search entered the node, and its direction leads back to the
    // cell it came from. The gold bar at (1, 1) was entered from the finish above it, hence Up.
    // Its single link also shows that no search entered it from the start.
    ASSERT_EQ(route[1].Count(), 1);
    EXPECT_EQ(route[1][0].point, finish);
    EXPECT_EQ(route[1][0].direction, PathDirection::Up);
    ASSERT_EQ(route[0].Count(), 1); // the gold search's path [G, F], dropped when sorting
    EXPECT_EQ(route[0][0].point, gold);
    EXPECT_EQ(route[0][0].direction, PathDirection::Down);
    // Only the gold bar's search got here: the finish's search stops at the gold bar and does not
    // run on past it.
    ASSERT_EQ(route[2].Count(), 1);
    EXPECT_EQ(route[2][0].point, gold);
    EXPECT_EQ(route[2][0].direction, PathDirection::Up);
}

TEST_F(PathFinderTest, WithoutGoldTheFinishSearchAloneGivesTheRoute)
{
    Board board({"s r s", "s r s", ". r s"}, {1, 0}, {1, 2});
    Path route;
    ASSERT_TRUE(board.Check(route));
    EXPECT_EQ(Text(route), "1,2 1,1 1,0");
    // A plain rail between finish and start carries no stationary point, so the route has just its
    // two ends as such points.
    EXPECT_EQ(route[1].StationaryPoint(), nullptr);
}

struct Answer
{
    const char* name;
    std::vector<std::string> rows;
    glm::ivec2 start;
    glm::ivec2 finish;
    bool solved;
};

// Deriving from the fixture as well keeps its SetUp, so each case begins with the fixed random
// source.
class PathFinderAnswers : public PathFinderTest, public ::testing::WithParamInterface<Answer>
{
};

TEST_P(PathFinderAnswers, AnswersAndLeavesEmptyRouteWhenUnsolved)
{
    const Answer& answer = GetParam();
    Board board(answer.rows, answer.start, answer.finish);
    for (bool stepByStep : {false, true})
    {
        SCOPED_TRACE(stepByStep ? "step by step" : "counted");
        // The engine's random source is shared, so a check draws once when solved and never otherwise.
        std::vector<RouteCount> draws;
        // The source refers to draws, which lives for one pass of the loop, so each pass has to
        // install its own before searching.
        PathFinder::SetRandomSource(
            [&draws](RouteCount count)
            {
                draws.push_back(count);
                return 0;
            });
        Path route;
        EXPECT_EQ(stepByStep ? board.Enumerate(route) : board.Check(route), answer.solved);
        if (answer.solved)
        {
            // The braces make a list of one element: a single draw, given the number of
            // candidates. They do not make a list of that many zeros.
            EXPECT_EQ(draws, std::vector<RouteCount>{PathFinder::Candidates().size()});
            EXPECT_EQ(PathFinder::CandidateCount(), PathFinder::Candidates().size());
        }
        else
        {
            EXPECT_TRUE(draws.empty());
            // An unsolved check has to leave the route and the candidates empty, so a caller
            // cannot take an earlier answer for this one.
            EXPECT_EQ(route.Count(), 0);
            EXPECT_TRUE(PathFinder::Candidates().empty());
            EXPECT_EQ(PathFinder::CandidateCount(), 0u);
        }
    }
}

// In bent_line the route is (0, 2), (1, 2), (1, 1), (1, 0), turning twice over cells drawn alike.
// The unsolved boards each fail for one reason: an end that is no rail, a finish with no rail
// beside it, or a gold bar that cannot be entered, reached or left towards the start.
INSTANTIATE_TEST_SUITE_P(
    Boards, PathFinderAnswers,
    ::testing::Values(
        // Track shapes play no part: neighbouring rail cells are joined.
        Answer{"bent_line", {"r r s", "s r s", ". r s"}, {1, 0}, {0, 2}, true},
        Answer{"finish_not_rails", {"s m s", "r r r", ". r s"}, {1, 0}, {1, 2}, false},
        Answer{"finish_not_rails_yet_joined_around", {"r m r", "r s r", "r r r"}, {1, 0}, {1, 2}, false},
        Answer{"start_not_rails", {"s r s", "s r s", ". m s"}, {1, 0}, {1, 2}, false},
        Answer{"finish_without_rails_neighbour", {"s r s", "s s s", ". r s"}, {1, 0}, {1, 2}, false},
        Answer{"gold_unreached", {"s r s g", "s r s s", ". r s s"}, {1, 0}, {1, 2}, false},
        // A gold bar on a static cell can be left but never entered.
        Answer{"gold_on_static_cell", {"r r r", "r G r", "r r ."}, {1, 0}, {1, 2}, false},
        // The gold bar hangs off the line: collecting it leaves no way on to the start.
        Answer{"gold_in_a_dead_end", {"s r s", "g r s", ". r s"}, {1, 0}, {1, 2}, false},
        // One gold bar lies on the way, the other nowhere near.
        Answer{"second_gold_missing", {"s r s s", "s g s g", ". r s s"}, {1, 0}, {1, 2}, false},
        Answer{"gold_line", GOLD_LINE, {1, 0}, {1, 2}, true},
        // Through the tunnel: finish, entrance, partner entrance, start.
        Answer{"tunnel", {"r s s", "x s s", "s s x", "s . r"}, {2, 0}, {0, 3}, true}),
    [](const ::testing::TestParamInfo<Answer>& info) { return std::string(info.param.name); });

TEST_F(PathFinderTest, CandidatesFollowTheSearchOrderUpDownLeftRight)
{
    // From the finish in the corner both Up and Right lead round the hole to the start.
    Board board({"r r r", "r . r", "r r r"}, {2, 2}, {0, 0});
    Path route;
    ASSERT_TRUE(board.Enumerate(route));
    // Up comes before Right, so the route by (0, 1) is candidate 0. The order matters because the
    // random source picks by index: a change in it would change the route taken for the same draw.
    EXPECT_EQ(CandidateTexts(), (std::vector<std::string>{"0,0 0,1 0,2 1,2 2,2", "0,0 1,0 2,0 2,1 2,2"}));
}

TEST_F(PathFinderTest, BranchesThatRunIntoThemselvesAreDropped)
{
    // A ring hangs beside the line; every walk round it comes back to a cell of its own.
    Board board({"r r s", "r r s", "s r s", ". r s"}, {1, 0}, {1, 3});
    Path route;
    ASSERT_TRUE(board.Enumerate(route));
    // From (1, 2) the walk may go Left to (0, 2) and Up to (0, 3), but its next step is the finish
    // it began at, so that branch ends. Taken the other way round, the ring meets no cell twice
    // before the start and gives the second candidate.
    EXPECT_EQ(CandidateTexts(), (std::vector<std::string>{"1,3 1,2 1,1 1,0", "1,3 0,3 0,2 1,2 1,1 1,0"}));
}

TEST_F(PathFinderTest, BothOrdersOfTwoGoldBarsAreCandidates)
{
    Board board({"r r r s", "g r g s", "r r r ."}, {1, 0}, {1, 2});
    Path route;
    ASSERT_TRUE(board.Enumerate(route));
    // The middle cell (1, 1) is the only link between the two gold bars that touches neither
    // finish nor start. Each route spends it there and has to go round the outside at both ends,
    // which leaves one route for each order of the bars.
    EXPECT_EQ(CandidateTexts(),
              (std::vector<std::string>{"1,2 0,2 0,1 1,1 2,1 2,0 1,0", "1,2 2,2 2,1 1,1 0,1 0,0 1,0"}));
}

TEST_F(PathFinderTest, PickIsUniformAmongCandidatesThroughTheInjectedSource)
{
    Board board({"r r r s", "g r g s", "r r r ."}, {1, 0}, {1, 2});
    // The scripted picks take the second candidate and then the first, while counts records what
    // the source was told each time.
    std::deque<int> picks{1, 0};
    std::vector<int> counts;
    PathFinder::SetRandomSource(
        [&](int count)
        {
            counts.push_back(count);
            int pick = picks.front();
            picks.pop_front();
            return pick;
        });
    Path first, second;
    ASSERT_TRUE(board.Enumerate(first));
    ASSERT_TRUE(board.Enumerate(second));
    EXPECT_EQ(counts, (std::vector<int>{2, 2}));
    EXPECT_EQ(Text(first), "1,2 2,2 2,1 1,1 0,1 0,0 1,0");
    EXPECT_EQ(Text(second), "1,2 0,2 0,1 1,1 2,1 2,0 1,0");

    // Returning the count itself gives an index one past the last candidate. Both kinds of search
    // must refuse it rather than read beyond the list.
    PathFinder::SetRandomSource([](RouteCount count) { return count; });
    Path route;
    EXPECT_THROW(board.Enumerate(route), std::out_of_range);
    EXPECT_THROW(board.Check(route), std::out_of_range);
}

TEST_F(PathFinderTest, TunnelStepLeavesANoneLinkAndNeverJumpsStraightBack)
{
    Board board({"r s s", "x s s", "s s x", "s . r"}, {2, 0}, {0, 3});
    Path route;
    ASSERT_TRUE(board.Enumerate(route));
    EXPECT_EQ(CandidateTexts(), std::vector<std::string>{"0,3 0,2 2,1 2,0"});
    ASSERT_EQ(route[1].Count(), 1);
    // The entrance at (0, 2) was entered from the finish above it. Its one link also shows that
    // the search did not jump back to it from (2, 1).
    EXPECT_EQ(route[1][0].direction, PathDirection::Up);
    ASSERT_EQ(route[2].Count(), 1);
    // The two entrances are not neighbours, so a step through the tunnel has no direction to
    // record.
    EXPECT_EQ(route[2][0].direction, PathDirection::None);
    EXPECT_TRUE(PathFinder::HasMines(route));
}

TEST_F(PathFinderTest, EntranceLeadsToItsRailNeighboursFirstAndThroughTheTunnelLast)
{
    // From the left entrance the search may go on Down to the start or jump to the right one.
    Board board({"r s s .", "x s s x", "r s s r", "r r r r"}, {0, 0}, {0, 3});
    Path route;
    ASSERT_TRUE(board.Enumerate(route));
    EXPECT_EQ(CandidateTexts(),
              (std::vector<std::string>{"0,3 0,2 0,1 0,0", "0,3 0,2 3,2 3,1 3,0 2,0 1,0 0,0"}));
    // The fixed pick takes candidate 0, the walk down the left side, so the tunnel route has to be
    // fetched from the candidates. Its node 2 is the right entrance (3, 2), where the jump lands.
    const Path jump = PathFinder::Candidates().at(1);
    ASSERT_EQ(jump[2].Count(), 1);
    EXPECT_EQ(jump[2][0].direction, PathDirection::None);
}

// route is written from finish to start, as the search returns it, while before and after are in
// travel order. Put together, before and after give the route reversed.
struct Split
{
    const char* name;
    std::vector<std::string> rows;
    glm::ivec2 start;
    glm::ivec2 finish;
    const char* route;
    bool hasMines;
    const char* before;
    const char* after;
};

class PathFinderSplit : public PathFinderTest, public ::testing::WithParamInterface<Split>
{
};

TEST_P(PathFinderSplit, SplitsTheRouteAfterTheFirstEntranceInTravelOrder)
{
    const Split& split = GetParam();
    Board board(split.rows, split.start, split.finish);
    Path route;
    ASSERT_TRUE(board.Check(route));
    EXPECT_EQ(Text(route), split.route);
    EXPECT_EQ(PathFinder::HasMines(route), split.hasMines);
    // The cut falls after the first entrance met on the way from the start. In through_tunnel that
    // is (2, 0), so the first part ends there and the second begins at its partner (0, 0), leaving
    // the jump between the two parts. With no entrance on the route the second part is empty.
    auto [before, after] = PathFinder::PathWithMineToPositions(route);
    EXPECT_EQ(Text(before), split.before);
    EXPECT_EQ(Text(after), split.after);
}

INSTANTIATE_TEST_SUITE_P(
    Routes, PathFinderSplit,
    ::testing::Values(
        // [F, a, M2, M1, b, S]
        Split{"through_tunnel",
              {"r . r", "r s r", "x s x"},
              {2, 2},
              {0, 2},
              "0,2 0,1 0,0 2,0 2,1 2,2",
              true,
              "2,2 2,1 2,0",
              "0,0 0,1 0,2"},
        Split{
            "no_mine", {"s r s", "s r s", ". r s"}, {1, 0}, {1, 2}, "1,2 1,1 1,0", false, "1,0 1,1 1,2", ""},
        // Passing an entrance without the tunnel counts, and the split still comes after it.
        Split{"passing_entrance",
              {"s r s x", "s x s s", ". r s s"},
              {1, 0},
              {1, 2},
              "1,2 1,1 1,0",
              true,
              "1,0 1,1",
              "1,2"},
        // The finish carries the entrance: nothing follows it.
        Split{"finish_is_entrance",
              {"s x s x", "s r s s", ". r s s"},
              {1, 0},
              {1, 2},
              "1,2 1,1 1,0",
              true,
              "1,0 1,1 1,2",
              ""}),
    [](const ::testing::TestParamInfo<Split>& info) { return std::string(info.param.name); });

TEST_F(PathFinderTest, LoneMineEntranceAnswersNotSolvedAndLogs)
{
    std::vector<std::string> lines;
    PathFinder::SetLogSink([&](const std::string& line) { lines.push_back(line); });
    // The entrance at (1, 1) has no partner on the board and lies on the only line between the
    // ends. The search has to step on it, answers unsolved and logs one line naming the cell.
    Board onTheWay({"s r s", "s x s", ". r s"}, {1, 0}, {1, 2});
    Path route;
    EXPECT_FALSE(onTheWay.Check(route));
    EXPECT_EQ(route.Count(), 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("(1, 1)"), std::string::npos) << lines[0];

    // Never stood on, it changes nothing.
    Board aside({"s r s x", "s r s s", ". r s s"}, {1, 0}, {1, 2});
    EXPECT_TRUE(aside.Check(route));
    // Still the one line from the first board: the lone entrance at (3, 2) is out of the search's
    // reach, so it is not reported.
    EXPECT_EQ(lines.size(), 1u);
    // The sink refers to lines, so it is taken away before lines goes out of scope.
    PathFinder::SetLogSink(nullptr);
}

TEST_F(PathFinderTest, RouteOutlivesLaterChecksAndKeepsItsOwnNodes)
{
    Path kept;
    {
        // The board is gone at the end of this scope, so whatever kept refers to afterwards has to
        // be held by the route.
        Board board(GOLD_LINE, {1, 0}, {1, 2});
        ASSERT_TRUE(board.Enumerate(kept));
    }
    Board other({"s r s", "s r s", ". r s"}, {1, 0}, {1, 2});
    Path fresh;
    ASSERT_TRUE(other.Check(fresh));
    // The second check would overwrite nodes shared between searches, if there were any.
    ASSERT_TRUE(other.Check(fresh));
    EXPECT_EQ(Text(kept), "1,2 1,1 1,0");
    EXPECT_EQ(kept[1].StationaryPoint()->PointType(), StationaryPoint::Type::Gold);
    // The link has to lead to the route's own finish point, not merely to an equal one, so that
    // following links stays within the route.
    EXPECT_EQ(kept[1][0].point, kept[0].StationaryPoint());
    EXPECT_NE(&kept[1], &fresh[1]);
    Path copy = kept.Clone();
    // Letting go of the source shows that the clone does not lean on its nodes.
    kept = Path();
    EXPECT_EQ(Text(copy), "1,2 1,1 1,0");
}

TEST_F(PathFinderTest, FinishOffTheBoardIsOutOfRange)
{
    Board board(GOLD_LINE, {1, 0}, {1, 2});
    // Columns run from 0 to 2, so x = 3 is just off the board. It is set after the board is built,
    // which leaves the check itself to meet it.
    board.level.finish = {3, 2};
    Path route;
    EXPECT_THROW(board.Check(route), std::out_of_range);
}

TEST(PathFinderDirections, OppositesAndShifts)
{
    EXPECT_EQ(PathFinder::GetOppositeDirection(PathDirection::Left), PathDirection::Right);
    EXPECT_EQ(PathFinder::GetOppositeDirection(PathDirection::Right), PathDirection::Left);
    EXPECT_EQ(PathFinder::GetOppositeDirection(PathDirection::Up), PathDirection::Down);
    EXPECT_EQ(PathFinder::GetOppositeDirection(PathDirection::Down), PathDirection::Up);
    EXPECT_EQ(PathFinder::GetOppositeDirection(PathDirection::None), PathDirection::None);
    // A value that names no direction has None as its opposite and, below, a shift of zero, so it
    // moves nothing.
    EXPECT_EQ(PathFinder::GetOppositeDirection(static_cast<PathDirection>(7)), PathDirection::None);
    EXPECT_EQ(PathFinder::GetDirectionShift(PathDirection::Up), glm::ivec2(0, 1));
    EXPECT_EQ(PathFinder::GetDirectionShift(PathDirection::Left), glm::ivec2(-1, 0));
    EXPECT_EQ(PathFinder::GetDirectionShift(static_cast<PathDirection>(9)), glm::ivec2(0, 0));
}

} // namespace

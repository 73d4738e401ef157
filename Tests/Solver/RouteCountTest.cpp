// The completion check counts and picks routes on frontier diagrams; the step-by-step search
// is the reference it must agree with on every board.

#include "Tests/Solver/Boards.h"

#include "Project Data/Game/Scripts/GamePlay/PathFinding/HelperThread.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/RouteDiagram.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/StationaryPoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <set>

namespace
{

using namespace Boards;
using Pathfinder::Path;
using Pathfinder::RouteCount;

unsigned TestSeed()
{
    // RAIL_TEST_SEED replays a failed run.
    const char* given = std::getenv("RAIL_TEST_SEED");
    return given ? static_cast<unsigned>(std::stoul(given)) : std::random_device()();
}

// A random board: rails at a density of its own, a few gold bars, sometimes a mine pair, the
// start and finish anywhere; now and then a gold bar, an entrance, the start or the finish
// stands on a cell without rails.
Level RandomLevel(std::mt19937& random, int maxSide, double densest)
{
    auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const int width = 1 + below(maxSide);
    const int depth = (width == 1 ? 2 : 1) + below(maxSide - (width == 1 ? 1 : 0));
    const double density = 0.3 + (densest - 0.3) * std::uniform_real_distribution<double>()(random);
    Level level;
    level.size = {width, depth};
    level.itemsShuffled.assign(width, Level::IntArray{std::vector<std::int32_t>(depth, 3)});
    level.extraProps.assign(width, Level::IntArray{std::vector<std::int32_t>(depth, 0)});
    for (int x = 0; x < width; ++x)
        for (int z = 0; z < depth; ++z)
            if (std::uniform_real_distribution<double>()(random) < density)
                level.itemsShuffled[x].ints[z] = static_cast<int>(CellType::Rails);
            else
                level.itemsShuffled[x].ints[z] = below(4) == 0 ? 0 : 1 + 2 * below(2);
    auto cell = [&]() { return glm::ivec2{below(width), below(depth)}; };
    level.finish = cell();
    do
        level.start = cell();
    while (level.start == level.finish);
    const int cells = width * depth;
    for (int gold = below(4); gold > 0 && cells > 2; --gold)
    {
        const glm::ivec2 c = cell();
        level.extraProps[c.x].ints[c.y] = static_cast<int>(ExtraProperty::Gold);
    }
    if (below(3) == 0 && cells > 1)
    {
        const glm::ivec2 a = cell();
        glm::ivec2 b = cell();
        while (b == a)
            b = cell();
        level.extraProps[a.x].ints[a.y] = level.extraProps[b.x].ints[b.y] =
            static_cast<int>(ExtraProperty::Mine);
    }
    // Most boards are worth checking only when the finish carries rails.
    if (below(8) != 0)
        level.itemsShuffled[level.finish.x].ints[level.finish.y] = static_cast<int>(CellType::Rails);
    level.items = level.itemsShuffled;
    return level;
}

std::string Picture(const Level& level)
{
    std::string text;
    for (int z = level.size.y - 1; z >= 0; --z)
    {
        for (int x = 0; x < level.size.x; ++x)
        {
            const int type = level.itemsShuffled[x].ints[z];
            const int extra = level.extraProps[x].ints[z];
            char token = ".mrs"[type];
            if (extra == 1) token = type == 2 ? 'g' : 'G';
            if (extra == 2) token = type == 2 ? 'x' : 'X';
            text += token;
            text += ' ';
        }
        text += '\n';
    }
    return text + "start " + Text(level.start) + " finish " + Text(level.finish);
}

// Runs both checks on the board and compares their answers and their candidates.
void ExpectSameAsEnumeration(const Level& level)
{
    RecordBoard board(level);
    PathFinder::SetRandomSource([](RouteCount) { return 0; });
    Path listed;
    const bool enumerated = PathFinder::EnumerateRoutes(board.level, board.field, listed);
    const std::vector<std::string> expected = SortedCandidateTexts();

    std::vector<RouteCount> draws;
    PathFinder::SetRandomSource(
        [&draws](RouteCount count)
        {
            draws.push_back(count);
            return count - 1;
        });
    Path picked;
    ASSERT_EQ(PathFinder::IsLevelCompleted(board.level, board.field, picked), enumerated);
    ASSERT_EQ(PathFinder::CandidateCount(), expected.size());
    ASSERT_EQ(draws.size(), enumerated ? 1u : 0u);
    if (!enumerated) return;
    EXPECT_EQ(draws[0], expected.size());
    EXPECT_TRUE(std::binary_search(expected.begin(), expected.end(), Text(picked))) << Text(picked);
    // Every draw leads to its own candidate: the draws cover the candidates one to one.
    EXPECT_EQ(SortedCandidateTexts(), expected);
}

// The rail cells the finish reaches, through the tunnel too: past a few dozen, the
// step-by-step search may not finish.
int ReachedRails(const Level& level)
{
    auto rails = [&](glm::ivec2 c)
    {
        return c.x >= 0 && c.y >= 0 && c.x < level.size.x && c.y < level.size.y &&
               level.itemsShuffled[c.x].ints[c.y] == static_cast<int>(CellType::Rails);
    };
    std::vector<glm::ivec2> mines, todo{level.finish};
    for (int x = 0; x < level.size.x; ++x)
        for (int z = 0; z < level.size.y; ++z)
            if (level.extraProps[x].ints[z] == static_cast<int>(ExtraProperty::Mine)) mines.push_back({x, z});
    std::set<std::pair<int, int>> seen{{level.finish.x, level.finish.y}};
    while (!todo.empty())
    {
        const glm::ivec2 c = todo.back();
        todo.pop_back();
        std::vector<glm::ivec2> next{c + glm::ivec2(1, 0), c - glm::ivec2(1, 0), c + glm::ivec2(0, 1),
                                     c - glm::ivec2(0, 1)};
        if (std::find(mines.begin(), mines.end(), c) != mines.end())
            next.insert(next.end(), mines.begin(), mines.end());
        for (glm::ivec2 n : next)
            if ((rails(n) || std::find(mines.begin(), mines.end(), n) != mines.end()) &&
                seen.insert({n.x, n.y}).second)
                todo.push_back(n);
    }
    return static_cast<int>(seen.size());
}

struct Sweep
{
    const char* name;
    int maxSide;
    double densest;
    int mostReached; // boards whose finish reaches more rails are left out
    int boards;
};

class RouteCountProperty : public ::testing::TestWithParam<Sweep>
{
};

TEST_P(RouteCountProperty, CountsAndPicksExactlyTheEnumeratedCandidates)
{
    const Sweep& sweep = GetParam();
    const unsigned seed = TestSeed();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (int i = 0; i < sweep.boards && !HasFailure();)
    {
        const Level level = RandomLevel(random, sweep.maxSide, sweep.densest);
        if (ReachedRails(level) > sweep.mostReached) continue;
        SCOPED_TRACE("board " + std::to_string(i) + "\n" + Picture(level));
        ExpectSameAsEnumeration(level);
        ++i;
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, RouteCountProperty,
                         ::testing::Values(Sweep{"up_to_5x5", 5, 0.8, 25, 20000},
                                           Sweep{"up_to_7x7", 7, 0.7, 30, 3000}),
                         [](const ::testing::TestParamInfo<Sweep>& info)
                         { return std::string(info.param.name); });

// Chi-square test of the picks against equal odds for every candidate, at a false alarm rate
// of one in ten thousand (Wilson and Hilferty's approximation of the quantile).
TEST(RouteCount, PicksAreUniformAmongTheCandidates)
{
    const unsigned seed = TestSeed();
    SCOPED_TRACE("seed " + std::to_string(seed));
    PathFinder::SetRandomSource(PathFinder::SeededRandomSource(seed));
    const struct
    {
        std::vector<std::string> rows;
        glm::ivec2 start, finish;
    } drawn[]{
        {{"r r r", "r r r", "r r r"}, {0, 0}, {2, 2}},
        {{"r r r s", "r r r r", "g r r r"}, {0, 1}, {3, 1}},
        {{"r r r r", "r x r r", "r r . x", "r r g r"}, {0, 0}, {3, 3}},
        {{"x r r", "r r r", "r . r", "r r x"}, {0, 0}, {2, 2}},
    };
    for (const auto& [rows, start, finish] : drawn)
    {
        const Board board(rows, start, finish);
        Path route;
        ASSERT_TRUE(board.Check(route));
        const std::vector<std::string> candidates = SortedCandidateTexts();
        SCOPED_TRACE(Picture(board.level) + " with " + std::to_string(candidates.size()) + " candidates");
        ASSERT_GE(candidates.size(), 3u);
        ASSERT_LE(candidates.size(), 50u);
        const int draws = 400 * static_cast<int>(candidates.size());
        std::map<std::string, int> seen;
        for (int i = 0; i < draws; ++i)
        {
            ASSERT_TRUE(board.Check(route));
            ++seen[Text(route)];
        }
        double chiSquare = 0.0;
        const double expected = draws / static_cast<double>(candidates.size());
        for (const std::string& candidate : candidates)
            chiSquare += std::pow(seen[candidate] - expected, 2) / expected;
        const double df = static_cast<double>(candidates.size() - 1);
        const double critical =
            df * std::pow(1.0 - 2.0 / (9.0 * df) + 3.719 * std::sqrt(2.0 / (9.0 * df)), 3);
        EXPECT_EQ(seen.size(), candidates.size());
        EXPECT_LT(chiSquare, critical);
    }
}

// Layers let go of and swept again when a way is asked for give every way the same number as
// layers all held, whether or not the helper sweeps stretches beside the walk: asked for in an
// order that keeps sending the sweep back to other stretches.
TEST(RouteDiagram, StretchesSweptAgainNumberEveryWayAlike)
{
    using Role = RouteDiagram::Role;
    for (const bool crossing : {false, true})
    {
        SCOPED_TRACE(crossing ? "crossing" : "one pair");
        // 4 x 5, all usable but a hole, a required cell, terminals in the corners.
        std::vector<RouteDiagram::Cell> cells(20, {Role::Optional, 0});
        auto at = [&cells](int x, int z) -> RouteDiagram::Cell&
        { return cells[static_cast<std::size_t>(x * 5 + z)]; };
        at(3, 0) = {};
        at(1, 2) = {Role::Required, 0};
        at(0, 0) = at(3, 4) = {Role::Terminal, 1};
        if (crossing) at(0, 4) = at(2, 0) = {Role::Terminal, 2};
        RouteDiagram whole;
        RouteDiagram stretched(1); // a stretch for every layer
        RouteDiagram helped(1);    // and each stretch before the one walked swept on the helper
        HelperThread helper;
        whole.Build(4, 5, cells, crossing);
        stretched.Build(4, 5, cells, crossing);
        helped.Build(4, 5, cells, crossing);
        ASSERT_EQ(whole.Count(), stretched.Count());
        ASSERT_GT(whole.Count(), RouteCount{20});
        std::set<std::vector<std::uint8_t>> ways;
        for (RouteCount i = 0; i < whole.Count(); ++i)
        {
            const RouteCount way = i % 2 ? i / 2 : whole.Count() - 1 - i / 2;
            std::vector<std::uint8_t> expected;
            std::vector<std::uint8_t> replayed;
            std::vector<std::uint8_t> beside;
            whole.Joins(way, expected);
            stretched.Joins(way, replayed);
            helped.Joins(way, beside, &helper);
            EXPECT_EQ(expected, replayed) << Pathfinder::RouteCountText(way);
            EXPECT_EQ(expected, beside) << Pathfinder::RouteCountText(way);
            ways.insert(expected);
        }
        EXPECT_EQ(ways.size(), static_cast<std::size_t>(whole.Count()));
    }
}

Level FullBoard(int side)
{
    const std::vector<std::string> rows(static_cast<std::size_t>(side),
                                        [side]
                                        {
                                            std::string row = "r";
                                            for (int x = 1; x < side; ++x)
                                                row += " r";
                                            return row;
                                        }());
    return MakeLevel(rows, {0, 0}, {side - 1, side - 1});
}

// A route of the board: from the finish to the start over rail cells, one step at a time or
// once through the tunnel, never a cell twice, past every gold bar.
void ExpectRouteOfTheBoard(const RecordBoard& board, const Path& route)
{
    const Level& level = board.level;
    ASSERT_GE(route.Count(), 2);
    EXPECT_EQ(route.First().Coords(), level.finish);
    EXPECT_EQ(route.Last().Coords(), level.start);
    auto extra = [&](glm::ivec2 c) { return static_cast<ExtraProperty>(level.extraProps[c.x].ints[c.y]); };
    std::set<std::pair<int, int>> seen;
    int jumps = 0;
    for (int i = 0; i < route.Count(); ++i)
    {
        const glm::ivec2 c = route[i].Coords();
        EXPECT_EQ(level.itemsShuffled[c.x].ints[c.y], static_cast<int>(CellType::Rails)) << Text(c);
        EXPECT_TRUE(seen.insert({c.x, c.y}).second) << Text(c) << " twice";
        if (i == 0) continue;
        const glm::ivec2 from = route[i - 1].Coords();
        if (std::abs(c.x - from.x) + std::abs(c.y - from.y) == 1) continue;
        ++jumps;
        EXPECT_TRUE(extra(from) == ExtraProperty::Mine && extra(c) == ExtraProperty::Mine)
            << Text(from) << " to " << Text(c);
    }
    EXPECT_LE(jumps, 1);
    for (int x = 0; x < level.size.x; ++x)
        for (int z = 0; z < level.size.y; ++z)
            if (extra({x, z}) == ExtraProperty::Gold)
            {
                EXPECT_TRUE(seen.count({x, z})) << "gold at " << x << "," << z;
            }
}

// Checks the board, whose routes are known to number count, drawing the route number draw.
void CheckWithDraw(const RecordBoard& board, RouteCount count, RouteCount draw, Path& route)
{
    std::vector<RouteCount> draws;
    PathFinder::SetRandomSource(
        [&](RouteCount given)
        {
            draws.push_back(given);
            return draw;
        });
    ASSERT_TRUE(PathFinder::IsLevelCompleted(board.level, board.field, route));
    ASSERT_EQ(draws, std::vector<RouteCount>{count}) << Pathfinder::RouteCountText(draws.at(0));
}

TEST(RouteCount, FullBoardsCountPastTwoToTheThirtyTwoAndSixtyFourExactly)
{
    // Corner-to-corner self-avoiding paths of the n x n grid.
    const std::map<int, RouteCount> known{
        {7, 575780564}, {8, 789360053252}, {10, RouteCount{4104420870263249680ull} * 10 + 4}, // past 2^64
    };
    for (const auto& [side, count] : known)
    {
        SCOPED_TRACE(std::to_string(side) + "x" + std::to_string(side));
        RecordBoard board(FullBoard(side));
        if (side == 10)
        {
            EXPECT_EQ(Pathfinder::RouteCountText(count), "41044208702632496804");
        }
        for (const RouteCount draw : {RouteCount{0}, count / 3, count - 1})
        {
            Path route;
            ASSERT_NO_FATAL_FAILURE(CheckWithDraw(board, count, draw, route));
            EXPECT_EQ(PathFinder::CandidateCount(), count);
            ExpectRouteOfTheBoard(board, route);
        }
    }
}

// Boards packed with loops count the routes beside the tunnel and through it side by side, and
// some are swept from both ends: the counts are those of one whole sweep after the other, and a
// draw gives the same route every time.
TEST(RouteCount, BoardsOfManyLoopsCountBesideAndThroughTheTunnelAlike)
{
    const struct
    {
        std::vector<std::string> rows;
        glm::ivec2 start, finish;
        RouteCount count;
    } packed[]{
        {{"x r r r r r", "r r r r r r", "r r r r r r", "r r r r r r", "r r r r r r", "r r r r x ."},
         {0, 0},
         {5, 5},
         2005465},
        {{"r r r r r r r", "r g r r x r r", "r r r r r r r", "r r r . r r r", "r r x r r g r",
          "r r r r r r r"},
         {1, 0},
         {4, 5},
         1974921},
        {{"x r r r r r r r", "r r r r r r r r", "r r r r r r r r", "r g r r r r g r", "r r r r r r r r",
          "r r r r r r r r", "r r r r r r r r", "r r r r r r x ."},
         {0, 0},
         {7, 7},
         854357231186},
        // The ends and the mouths in the middle: swept from both ends, to meet in the middle.
        {{"r r r r r r r r", "r r r r r r r r", "r r x r r r r r", "r r r r r r r r", "r r r r r r r r",
          "r r r r r x r r", "r r r r r r r r", "r r r r r r r ."},
         {3, 3},
         {4, 4},
         230584252610},
    };
    const unsigned seed = TestSeed();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::vector<std::unique_ptr<Board>> boards;
    for (const auto& [rows, start, finish, count] : packed)
        boards.push_back(std::make_unique<Board>(rows, start, finish));
    // Board after board and back, so the helper is handed one diagram after another.
    std::map<std::pair<std::size_t, RouteCount>, std::string> routes;
    for (int round = 0; round < 3; ++round)
        for (std::size_t b = 0; b < boards.size(); ++b)
        {
            const Board& board = *boards[b];
            const RouteCount count = packed[b].count;
            SCOPED_TRACE(Picture(board.level));
            for (const RouteCount draw :
                 {RouteCount{0}, count / 3, count - 1, RouteCount{random()} * random() % count})
            {
                Path route;
                ASSERT_NO_FATAL_FAILURE(CheckWithDraw(board, count, draw, route));
                const auto [known, fresh] = routes.try_emplace({b, draw}, Text(route));
                EXPECT_EQ(known->second, Text(route)) << "draw " << Pathfinder::RouteCountText(draw);
                if (fresh) ExpectRouteOfTheBoard(board, route);
            }
        }
}

// Boards packed with rails, swept in many stretches, beside the tunnel on the helper or with
// the helper walking back beside the sweep: every draw gives the route it always gave, so a
// seeded run plays out as before.
TEST(RouteCount, DrawsGiveTheRoutesTheyAlwaysGave)
{
    auto fnv = [](const std::string& text)
    {
        std::uint64_t hash = 14695981039346656037ull;
        for (const unsigned char c : text)
            hash = (hash ^ c) * 1099511628211ull;
        return hash;
    };
    auto packed = [](int width, int depth, const std::vector<std::pair<glm::ivec2, char>>& tokens)
    {
        std::vector<std::string> rows(static_cast<std::size_t>(depth));
        for (std::string& row : rows)
            for (int x = 0; x < width; ++x)
                row += x ? " r" : "r";
        for (const auto& [at, token] : tokens)
            rows[static_cast<std::size_t>(depth - 1 - at.y)][static_cast<std::size_t>(2 * at.x)] = token;
        return rows;
    };
    const struct
    {
        std::vector<std::string> rows;
        glm::ivec2 start, finish;
        RouteCount count;
        std::array<std::uint64_t, 4> routes; // of the draws 0, count / 3, count - 1 and another
    } boards[]{
        {packed(10, 10, {}),
         {0, 0},
         {9, 9},
         RouteCount{4104420870263249680ull} * 10 + 4,
         {0xc307a6d99a139b28ull, 0xdd85ec25d1b6fca7ull, 0x1d867a299657fec9ull, 0xf834a319c1f8478eull}},
        {packed(11, 11, {{{10, 0}, '.'}, {{5, 5}, 'g'}}),
         {0, 0},
         {10, 10},
         RouteCount{70020941175915243ull} * 10000000 + 8493166,
         {0x88b7f5ad23616cb2ull, 0x5342778cf8fbce55ull, 0xda1f27f843f310a2ull, 0xfef75136144cc55cull}},
        {packed(11, 11, {{{10, 0}, '.'}, {{0, 10}, 'x'}, {{9, 0}, 'x'}}),
         {0, 0},
         {10, 10},
         RouteCount{301492459719993912ull} * 10000000 + 6554818,
         {0x865b643408dafbdbull, 0x96fb2c07fa08e41eull, 0x651e180ee9107d36ull, 0xb6b8c6943b93aa43ull}},
        {packed(9, 9, {{{8, 0}, '.'}, {{0, 8}, 'x'}, {{7, 0}, 'x'}, {{1, 4}, 'g'}}),
         {0, 0},
         {8, 8},
         4636556057234765,
         {0xf3a871e260f31083ull, 0xf21c729777c847e3ull, 0x5a74ae5fe5be5e0aull, 0x354859c6bea643eeull}},
        {packed(10, 8, {{{9, 0}, '.'}, {{3, 3}, 'g'}, {{6, 5}, 'g'}, {{4, 6}, 's'}, {{5, 2}, 's'}}),
         {0, 0},
         {9, 7},
         28490601867352,
         {0x7eaee452d948ccefull, 0x6a135a64fdd54974ull, 0x2cc3c55ea81ab4e7ull, 0x7bb4a4147f7174c1ull}},
    };
    for (const auto& [rows, start, finish, count, routes] : boards)
    {
        const Board board(rows, start, finish);
        SCOPED_TRACE(Picture(board.level));
        const RouteCount another = (RouteCount{0x243F6A8885A308D3ull} << 64 | 0x13198A2E03707344ull) % count;
        const RouteCount draws[] = {0, count / 3, count - 1, another};
        for (std::size_t d = 0; d < 4; ++d)
        {
            Path route;
            ASSERT_NO_FATAL_FAILURE(CheckWithDraw(board, count, draws[d], route));
            EXPECT_EQ(fnv(Text(route)), routes[d])
                << "draw " << Pathfinder::RouteCountText(draws[d]) << ": " << Text(route);
        }
    }
}

} // namespace

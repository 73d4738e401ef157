// Time of one completion check, counted on frontier diagrams and step by step, side by side on
// the same boards: like the authored ones, packed with rails, serpentine tracks with spare
// rails, and the shipped levels. The step-by-step search runs only where it finishes.

#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelsDatabase.h"
#include "Tests/Solver/Boards.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{

using namespace Pomora::Orevane;

enum class Kind
{
    Counted,
    StepByStep,
};

const char* KindName(Kind kind)
{
    return kind == Kind::Counted ? "counted" : "step_by_step";
}

bool RunCheck(Kind kind, const RecordBoard& board, Pathfinder::Path& route)
{
    return kind == Kind::Counted ? PathFinder::IsLevelCompleted(board.level, board.field, route)
                                 : PathFinder::EnumerateRoutes(board.level, board.field, route);
}

void Check(benchmark::State& state, Kind kind, const Level& level)
{
    PathFinder::SetRandomSource(PathFinder::SeededRandomSource(7));
    RecordBoard board(level);
    Pathfinder::Path route;
    for (auto _ : state)
        benchmark::DoNotOptimize(RunCheck(kind, board, route));
    state.counters["routes"] = static_cast<double>(PathFinder::CandidateCount());
}

// Both checks on a board; the step-by-step one only when it is known to finish.
void Register(const std::string& name, const Level& level, bool stepByStepFinishes)
{
    for (Kind kind : {Kind::Counted, Kind::StepByStep})
        if (kind == Kind::Counted || stepByStepFinishes)
            benchmark::RegisterBenchmark((name + "/" + KindName(kind)).c_str(),
                                         [kind, level](benchmark::State& state)
                                         { Check(state, kind, level); })
                ->Unit(benchmark::kMicrosecond);
}

// Tokens by rows, top row first, as the test boards are drawn.
Level FromGrid(const std::vector<std::string>& grid, glm::ivec2 start, glm::ivec2 finish)
{
    std::vector<std::string> rows;
    for (const std::string& line : grid)
    {
        std::string row;
        for (char token : line)
            row.append(row.empty() ? "" : " ").push_back(token);
        rows.push_back(row);
    }
    return Boards::MakeLevel(rows, start, finish);
}

// Gold bars spread over the board, and a mine pair whose tunnel is a shortcut.
void PlaceExtras(std::vector<std::string>& grid, int golds, bool tunnel,
                 const std::vector<glm::ivec2>& goldCells, glm::ivec2 mineA, glm::ivec2 mineB)
{
    const int depth = static_cast<int>(grid.size());
    auto at = [&](glm::ivec2 c) -> char&
    { return grid[static_cast<std::size_t>(depth - 1 - c.y)][static_cast<std::size_t>(c.x)]; };
    for (int g = 0; g < golds; ++g)
        at(goldCells[static_cast<std::size_t>(g)]) = 'g';
    if (tunnel) at(mineA) = at(mineB) = 'x';
}

// Every cell rails but the hole in the bottom right corner; start bottom left, finish top right.
Level Dense(int width, int depth, int golds, bool tunnel)
{
    std::vector<std::string> grid(depth, std::string(width, 'r'));
    grid.back().back() = '.';
    PlaceExtras(grid, golds, tunnel,
                {{1, depth / 2}, {width - 2, depth / 2}, {width / 2, 1}, {width / 2, depth - 2}},
                {0, depth - 1}, {width - 2, 0});
    return FromGrid(grid, {0, 0}, {width - 1, depth - 1});
}

// Every cell of an 8x8 board rails but a hole, with the tunnel, the ends and the mouths where
// given: placed inside the board, the frontier carries their paths through more of the sweep.
Level PackedWithEndsAt(glm::ivec2 start, glm::ivec2 finish, glm::ivec2 mineA, glm::ivec2 mineB)
{
    std::vector<std::string> grid(8, std::string(8, 'r'));
    const glm::ivec2 hole =
        start == glm::ivec2(7, 0) || finish == glm::ivec2(7, 0) ? glm::ivec2(6, 1) : glm::ivec2(7, 0);
    grid[static_cast<std::size_t>(7 - hole.y)][static_cast<std::size_t>(hole.x)] = '.';
    PlaceExtras(grid, 0, true, {}, mineA, mineB);
    return FromGrid(grid, start, finish);
}

// A serpentine track up the board, row by row, with a third of the other cells rails too, so
// that junctions and loops branch off the one line.
Level Sparse(int width, int depth, int golds, bool tunnel)
{
    std::mt19937 random(static_cast<unsigned>(width * 100 + depth));
    std::vector<std::string> grid(depth, std::string(width, 's'));
    auto at = [&](int x, int z) -> char&
    { return grid[static_cast<std::size_t>(depth - 1 - z)][static_cast<std::size_t>(x)]; };
    for (int z = 0; z < depth; ++z)
        for (int x = 0; x < width; ++x)
        {
            const bool line = z % 2 == 0 || x == (z % 4 == 1 ? width - 1 : 0);
            at(x, z) = line || random() % 3 == 0 ? 'r' : 's';
        }
    const int top = depth - 1;
    const glm::ivec2 finish{top % 4 == 0 ? width - 1 : 0, top};
    glm::ivec2 hole{width / 2, 1};
    at(hole.x, hole.y) = '.';
    PlaceExtras(
        grid, golds, tunnel,
        {{width / 2, 2 * (depth / 4)}, {width / 2, 0}, {1, top - top % 2}, {width - 2, 2 * (depth / 3)}},
        {width - 1, 0}, {width - 1, top - top % 2});
    return FromGrid(grid, {0, 0}, finish);
}

const std::string LEVELS = std::string(RAIL_SOURCE_DIR) + "/Content/Levels/";

// Every shipped level, as it starts (unsolved) and in its solved arrangement; the counters
// give the median and the worst level, in microseconds per check.
void ShippedLevels(benchmark::State& state, Kind kind, bool solved)
{
    PathFinder::SetRandomSource(PathFinder::SeededRandomSource(7));
    const LevelsDatabase database = LevelsDatabase::Load(LEVELS + "levels.json");
    std::vector<std::unique_ptr<RecordBoard>> boards;
    for (Level level : database.levels)
    {
        if (solved) level.itemsShuffled = level.items;
        boards.push_back(std::make_unique<RecordBoard>(std::move(level)));
    }
    std::vector<double> seconds(boards.size(), 0.0);
    Pathfinder::Path route;
    for (auto _ : state)
        for (std::size_t i = 0; i < boards.size(); ++i)
        {
            const auto begin = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(RunCheck(kind, *boards[i], route));
            seconds[i] += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        }
    std::sort(seconds.begin(), seconds.end());
    const double perCheck =
        1e6 / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["levels"] = static_cast<double>(boards.size());
    state.counters["median_us"] = seconds[seconds.size() / 2] * perCheck;
    state.counters["worst_us"] = seconds.back() * perCheck;
}

const bool registered = []
{
    Register("Authored/line_3x4", Boards::MakeLevel({"s r s", "s r m", "m r s", ". r s"}, {1, 0}, {1, 3}),
             true);
    Register(
        "Authored/gold_4x6",
        Boards::MakeLevel({"s m r s", "m r r m", "r g m s", "r m r .", "r r r m", "s m r s"}, {2, 0}, {2, 5}),
        true);
    Register("Authored/mines_5x7",
             Boards::MakeLevel(
                 {"s m s r s", "r r m r m", "x m r r s", "m s g m r", "s m r s x", "r r r m r", "s . r s s"},
                 {2, 0}, {3, 6}),
             true);
    Register("Authored/golds_mines_6x8",
             Boards::MakeLevel({"s s r s m s", "m r r m s m", "r g s r g s", "r m s r r x", "x s m r m s",
                                "m r r r m m", "r m g m r s", "s . r s m s"},
                               {2, 0}, {2, 7}),
             true);
    Register("Placed/8x8/ends_and_mouths_in_the_middle", PackedWithEndsAt({3, 3}, {4, 4}, {2, 5}, {5, 2}),
             false);
    Register("Placed/8x8/ends_side_by_side", PackedWithEndsAt({0, 0}, {1, 0}, {0, 1}, {1, 1}), false);
    Register("Placed/8x8/ends_mid_edge", PackedWithEndsAt({0, 4}, {7, 3}, {4, 0}, {3, 7}), false);
    Register("Placed/8x8/mouths_in_the_middle", PackedWithEndsAt({0, 0}, {7, 7}, {3, 4}, {4, 3}), false);
    // Narrow packed boards of as many loops as a square one: the frontier spans the narrow side.
    for (const glm::ivec2 size : {glm::ivec2(4, 12), glm::ivec2(5, 10), glm::ivec2(6, 8)})
        Register("Dense/" + std::to_string(size.x) + "x" + std::to_string(size.y) + "/gold0/tunnel",
                 Dense(size.x, size.y, 0, true), false);
    const int sides[] = {4, 5, 6, 7, 8, MAX_BOARD_SIDE};
    for (int side : sides)
        for (int golds : {0, 2, 4})
            for (bool tunnel : {false, true})
            {
                const std::string size = std::to_string(side) + "x" + std::to_string(side);
                const std::string extras =
                    "/gold" + std::to_string(golds) + (tunnel ? "/tunnel" : "/no_tunnel");
                // Packed boards outgrow the step-by-step search past 4x4 (5x5 alone takes seconds).
                Register("Dense/" + size + extras, Dense(side, side, golds, tunnel), side <= 4);
                Register("Sparse/" + size + extras, Sparse(side, side, golds, tunnel), side <= 8);
            }
    for (bool solved : {false, true})
        for (Kind kind : {Kind::Counted, Kind::StepByStep})
            benchmark::RegisterBenchmark(
                (std::string("ShippedLevels/") + (solved ? "solved/" : "start/") + KindName(kind)).c_str(),
                [kind, solved](benchmark::State& state) { ShippedLevels(state, kind, solved); })
                ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace

BENCHMARK_MAIN();

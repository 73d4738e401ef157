// Time of one completion check, on boards like the authored ones and on boards packed with
// rails, where the number of simple paths explodes.

#include "Tests/Solver/Boards.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{

using namespace Pomora::Orevane;

void Check(benchmark::State& state, const Level& level)
{
    PathFinder::SetRandomSource([](int) { return 0; });
    RecordBoard board(level);
    Pathfinder::Path route;
    for (auto _ : state)
        benchmark::DoNotOptimize(PathFinder::IsLevelCompleted(board.level, board.field, route));
    state.counters["candidates"] = static_cast<double>(PathFinder::Candidates().size());
}

// Authored style: one track from the start at the bottom to the finish at the top, a few
// spare rails, ground and static tiles around.
void Authored(benchmark::State& state, std::vector<std::string> rows, glm::ivec2 start, glm::ivec2 finish)
{
    Check(state, Boards::MakeLevel(rows, start, finish));
}

BENCHMARK_CAPTURE(Authored, line_3x4, {"s r s", "s r m", "m r s", ". r s"}, glm::ivec2{1, 0},
                  glm::ivec2{1, 3});
BENCHMARK_CAPTURE(Authored, gold_4x6, {"s m r s", "m r r m", "r g m s", "r m r .", "r r r m", "s m r s"},
                  glm::ivec2{2, 0}, glm::ivec2{2, 5});
BENCHMARK_CAPTURE(Authored, mines_5x7,
                  {"s m s r s", "r r m r m", "x m r r s", "m s g m r", "s m r s x", "r r r m r", "s . r s s"},
                  glm::ivec2{2, 0}, glm::ivec2{3, 6});
BENCHMARK_CAPTURE(Authored, golds_mines_6x8,
                  {"s s r s m s", "m r r m s m", "r g s r g s", "r m s r r x", "x s m r m s", "m r r r m m",
                   "r m g m r s", "s . r s m s"},
                  glm::ivec2{2, 0}, glm::ivec2{2, 7});

enum Extras
{
    PLAIN = 0,
    GOLD = 1,
    MINES = 2,
};

// Every cell rails but the hole in the bottom right corner; start bottom left, finish top
// right; two gold bars in the middle row, or a mine pair in the other two corners.
Level Dense(int width, int depth, int extras)
{
    std::vector<std::string> rows(depth);
    for (int z = depth - 1; z >= 0; --z)
        for (int x = 0; x < width; ++x)
        {
            std::string token = "r";
            if (x == width - 1 && z == 0)
                token = ".";
            else if ((extras & GOLD) && z == depth / 2 && (x == 1 || x == width - 2))
                token = "g";
            else if ((extras & MINES) && ((x == 0 && z == depth - 1) || (x == width - 2 && z == 0)))
                token = "x";
            rows[depth - 1 - z] += (x ? " " : "") + token;
        }
    return Boards::MakeLevel(rows, {0, 0}, {width - 1, depth - 1});
}

void DenseBoard(benchmark::State& state)
{
    Check(state, Dense(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                       static_cast<int>(state.range(2))));
}

BENCHMARK(DenseBoard)
    ->ArgNames({"width", "depth", "extras"})
    ->ArgsProduct({{4}, {4, 5}, {PLAIN, GOLD, MINES, GOLD | MINES}})
    ->ArgsProduct({{5}, {5}, {PLAIN, GOLD, MINES, GOLD | MINES}})
    ->Args({5, 6, PLAIN})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// The shipped levels as verify and the game meet them: the move solver on the hardest, beside
// plain breadth-first search, and the completion check on every level as it starts and as
// its fewest swipes leave it.

#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelFile.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelsDatabase.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/CellRecords.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/MoveSolver.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/PathFinder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace
{

using namespace Pomora::Orevane;

const std::string LEVELS = std::string(RAIL_SOURCE_DIR) + "/Content/Levels/";
constexpr std::size_t BOUND = 400000;
// Breadth first may take far more states than the shipped bound allows the guided search.
constexpr std::size_t BREADTH_BOUND = 4000000;

Level Shipped(int number)
{
    const std::string name = (number < 10 ? "0" : "") + std::to_string(number);
    return LevelFile::Read(LEVELS + "level" + name + ".json");
}

template <MoveSolver::Solution (*SOLVE)(const Level&, std::size_t)>
void Solver(benchmark::State& state, std::size_t bound)
{
    PathFinder::SetRandomSource([](int) { return 0; });
    const Level level = Shipped(static_cast<int>(state.range(0)));
    MoveSolver::Solution solution;
    for (auto _ : state)
        benchmark::DoNotOptimize(solution = SOLVE(level, bound));
    state.counters["moves"] = static_cast<double>(solution.swipes.size());
    state.counters["exact"] = solution.exact;
    state.counters["states"] = static_cast<double>(solution.states);
}

void Guided(benchmark::State& state)
{
    Solver<MoveSolver::Solve>(state, BOUND);
}

void BreadthFirst(benchmark::State& state)
{
    Solver<MoveSolver::SolveBreadthFirst>(state, BREADTH_BOUND);
}

// The ten shipped levels that take the guided search the most states.
void HardestLevels(benchmark::internal::Benchmark* benchmark)
{
    for (int level : {74, 78, 97, 128, 141, 147, 153, 169, 191, 196})
        benchmark->Arg(level);
}

BENCHMARK(Guided)->ArgName("level")->Apply(HardestLevels)->Unit(benchmark::kMillisecond);
BENCHMARK(BreadthFirst)->ArgName("level")->Apply(HardestLevels)->Unit(benchmark::kMillisecond);

void AllShippedLevels(benchmark::State& state)
{
    PathFinder::SetRandomSource([](int) { return 0; });
    const LevelsDatabase database = LevelsDatabase::Load(LEVELS + "levels.json");
    for (auto _ : state)
        for (const Level& level : database.levels)
            benchmark::DoNotOptimize(MoveSolver::Solve(level, BOUND));
    state.counters["levels"] = static_cast<double>(database.levels.size());
}

BENCHMARK(AllShippedLevels)->Unit(benchmark::kMillisecond);

// One check per board, timed alone: each level as it starts (unsolved) and as its fewest
// swipes leave it (solved, the check's costliest answer). Counters in microseconds.
void CompletionCheckOnShippedLevels(benchmark::State& state)
{
    PathFinder::SetRandomSource([](int) { return 0; });
    const LevelsDatabase database = LevelsDatabase::Load(LEVELS + "levels.json");
    std::vector<Level> boards;
    for (const Level& level : database.levels)
    {
        boards.push_back(level);
        RecordBoard played(level);
        glm::ivec2 hole = played.field.FindEmptyCell();
        for (glm::ivec2 swipe : MoveSolver::Solve(level, BOUND).swipes)
            hole = played.field.Move(hole, swipe);
        boards.push_back(level);
        boards.back().itemsShuffled = ArrangementTable(played.field);
    }
    std::vector<double> micros(boards.size(), 1e300);
    Pathfinder::Path route;
    for (auto _ : state)
        for (std::size_t i = 0; i < boards.size(); ++i)
        {
            RecordBoard board(boards[i]);
            const auto began = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(PathFinder::IsLevelCompleted(board.level, board.field, route));
            const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - began;
            micros[i] = std::min(micros[i], took.count()); // the quietest of the repetitions
        }
    std::sort(micros.begin(), micros.end());
    state.counters["boards"] = static_cast<double>(boards.size());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["worst_us"] = micros.back();
}

BENCHMARK(CompletionCheckOnShippedLevels)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

// Time to find the fewest swipes of shipped levels: what verify spends per level.

#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelFile.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelsDatabase.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/MoveSolver.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/PathFinder.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

using namespace Pomora::Orevane;

const std::string LEVELS = std::string(RAIL_SOURCE_DIR) + "/Content/Levels/";

void ShippedLevel(benchmark::State& state)
{
    PathFinder::SetRandomSource([](int) { return 0; });
    const std::string number = (state.range(0) < 10 ? "0" : "") + std::to_string(state.range(0));
    const Level level = LevelFile::Read(LEVELS + "level" + number + ".json");
    MoveSolver::Solution solution;
    for (auto _ : state)
        benchmark::DoNotOptimize(solution = MoveSolver::Solve(level, 400000));
    state.counters["moves"] = static_cast<double>(solution.swipes.size());
    state.counters["states"] = static_cast<double>(solution.states);
}

BENCHMARK(ShippedLevel)
    ->ArgName("level")
    ->Arg(1)
    ->Arg(23)
    ->Arg(29)
    ->Arg(52)
    ->Arg(60)
    ->Unit(benchmark::kMillisecond);

void AllShippedLevels(benchmark::State& state)
{
    PathFinder::SetRandomSource([](int) { return 0; });
    const LevelsDatabase database = LevelsDatabase::Load(LEVELS + "levels.json");
    for (auto _ : state)
        for (const Level& level : database.levels)
            benchmark::DoNotOptimize(MoveSolver::Solve(level, 400000));
    state.counters["levels"] = static_cast<double>(database.levels.size());
}

BENCHMARK(AllShippedLevels)->Unit(benchmark::kMillisecond);

} // namespace

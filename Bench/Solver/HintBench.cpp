// Hints from arrangements a player reaches: random walks of 20, 60 and 120 swipes from each
// shipped level's shuffled start, never onto a solved board, each answered in this process as
// the game answers it. Counters in milliseconds per hint; `inexact` counts the hints whose line
// is not proved the fewest, `missing` those with no line at all.

#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelsDatabase.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/HintSolver.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/MoveSolver.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/PathFinder.h"
#include "Tests/Solver/Boards.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>

namespace
{

using namespace Pomora::Orevane;

constexpr int WALKS = 20;

void HintsOnReachedArrangements(benchmark::State& state)
{
    const int swipes = static_cast<int>(state.range(0));
    PathFinder::SetRandomSource([](int) { return 0; });
    const LevelsDatabase database =
        LevelsDatabase::Load(std::string(RAIL_SOURCE_DIR) + "/Content/Levels/levels.json");
    std::vector<double> millis;
    int inexact = 0, missing = 0;
    for (auto _ : state)
        for (std::size_t l = 0; l < database.levels.size(); ++l)
        {
            const Level& level = database.levels[l];
            // The game knows the start's solution before the first hint is asked.
            const std::vector<glm::ivec2> start = MoveSolver::Solve(level, HintSolver::STATE_BOUND).swipes;
            std::mt19937 random(static_cast<unsigned>(l * 1000 + swipes));
            for (int walk = 0; walk < WALKS; ++walk)
            {
                const std::vector<glm::ivec2> played = Boards::Wander(level, swipes, random);
                const auto began = std::chrono::steady_clock::now();
                const HintSolver::Hint hint = HintSolver::Solve(level, played, HintSolver::STATE_BOUND, &start);
                const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - began;
                millis.push_back(took.count());
                inexact += !hint.exact;
                missing += !hint.found;
            }
        }
    std::sort(millis.begin(), millis.end());
    state.counters["hints"] = static_cast<double>(millis.size());
    state.counters["median_ms"] = millis[millis.size() / 2];
    state.counters["p99_ms"] = millis[millis.size() * 99 / 100];
    state.counters["worst_ms"] = millis.back();
    state.counters["inexact"] = inexact;
    state.counters["missing"] = missing;
}

BENCHMARK(HintsOnReachedArrangements)
    ->ArgName("swipes")
    ->Arg(20)
    ->Arg(60)
    ->Arg(120)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace

// What a frame holds on the page, where the hint's search runs on the main thread: the hint after
// a walk of 60 swipes on every 4th shipped level, and the level's own start, each searched in
// one go and sliced as the page's hint controller slices it (6 ms a frame, the clock looked at
// every 16 arrangements). Counters in milliseconds; the first slice, which builds the search's
// tables, is counted apart, as it cannot be cut. Under node on the page's wasm the same loop
// gives the figures the page sees.

#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelsDatabase.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/HintSolver.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/MoveSolver.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/PathFinder.h"
#include "Tests/Solver/Boards.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>
#include <string>

namespace
{

using namespace Pomora::Orevane;
using Clock = std::chrono::steady_clock;

constexpr double SLICE_MS = 6.0;
constexpr std::size_t SLICE_STATES = 16;

double Since(Clock::time_point began)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - began).count();
}

// Times `build` (the first slice) and the longest frame after it.
template <typename Search, typename Build>
void Sliced(Build build, std::vector<double>& first, std::vector<double>& longest, int& frames)
{
    std::optional<Search> search;
    const auto began = Clock::now();
    build(search);
    first.push_back(Since(began));
    double most = 0.0;
    int count = 1;
    for (bool done = false; !done; ++count)
    {
        const auto frame = Clock::now();
        do
            done = search->Advance(SLICE_STATES);
        while (!done && Since(frame) < SLICE_MS);
        most = std::max(most, Since(frame));
    }
    longest.push_back(most);
    frames = std::max(frames, count);
}

void Count(benchmark::State& state, const std::string& name, std::vector<double> millis)
{
    std::sort(millis.begin(), millis.end());
    state.counters[name + "_median_ms"] = millis[millis.size() / 2];
    state.counters[name + "_p90_ms"] = millis[millis.size() * 9 / 10];
    state.counters[name + "_worst_ms"] = millis.back();
}

void HintFramesOnThePage(benchmark::State& state)
{
    PathFinder::SetRandomSource([](int) { return 0; });
    const LevelsDatabase database =
        LevelsDatabase::Load(std::string(RAIL_SOURCE_DIR) + "/Content/Levels/levels.json");
    std::vector<double> whole, first, later, startWhole, startFirst, startLater;
    int frames = 0;
    for (auto _ : state)
        for (std::size_t l = 3; l < database.levels.size(); l += 4)
        {
            const Level& level = database.levels[l];
            auto began = Clock::now();
            const MoveSolver::Solution start = MoveSolver::Solve(level, HintSolver::START_BOUND);
            startWhole.push_back(Since(began));
            int startFrames = 0;
            Sliced<MoveSolver::Sliced>([&](auto& search) { search.emplace(level, HintSolver::START_BOUND); },
                                       startFirst, startLater, startFrames);
            std::mt19937 random(static_cast<unsigned>(l * 1000 + 60));
            const std::vector<glm::ivec2> played = Boards::Wander(level, 60, random);
            began = Clock::now();
            benchmark::DoNotOptimize(HintSolver::Solve(level, played, HintSolver::STATE_BOUND, &start.swipes));
            whole.push_back(Since(began));
            Sliced<HintSolver::Sliced>(
                [&](auto& search) { search.emplace(level, played, HintSolver::STATE_BOUND, &start.swipes); }, first,
                later, frames);
        }
    Count(state, "hint_in_one_go", whole);
    Count(state, "hint_first_slice", first);
    Count(state, "hint_later_slice", later);
    Count(state, "start_in_one_go", startWhole);
    Count(state, "start_first_slice", startFirst);
    Count(state, "start_later_slice", startLater);
    state.counters["most_frames_for_a_hint"] = frames;
}
BENCHMARK(HintFramesOnThePage)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// Hints as a player asks them on the way: from an arrangement reached by a random walk of 60
// swipes on each shipped level (the start's answer already kept, as the game keeps it), then
// after following that hint, then after a swipe off its line instead, searched with the line
// a swipe back as its cap and, to compare, without it. Counters in milliseconds per hint;
// `followed_known` counts the hints after a hint followed that needed no search, `inexact` the
// answers not proved the fewest, `swipes` the length of all their lines together.

#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelsDatabase.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/CellRecords.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/HintMemory.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/HintSolver.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/MoveSolver.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/PathFinder.h"
#include "Tests/Solver/Boards.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <random>
#include <string>

namespace
{

using namespace Pomora::Orevane;
using namespace Boards;

constexpr int WALKS = 5;

struct Tally
{
    std::vector<double> millis;
    int inexact = 0;
    double swipes = 0;

    void Add(const std::function<HintSolver::Hint()>& ask)
    {
        const auto began = std::chrono::steady_clock::now();
        const HintSolver::Hint hint = ask();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - began;
        millis.push_back(took.count());
        inexact += !hint.exact;
        swipes += static_cast<double>(hint.swipes.size());
    }
    void Report(benchmark::State& state, const std::string& name)
    {
        std::sort(millis.begin(), millis.end());
        if (millis.empty()) return;
        state.counters[name + "_median_ms"] = millis[millis.size() / 2];
        state.counters[name + "_p99_ms"] = millis[millis.size() * 99 / 100];
        state.counters[name + "_worst_ms"] = millis.back();
        state.counters[name + "_inexact"] = inexact;
        state.counters[name + "_swipes"] = swipes;
    }
};

// A swipe allowed from where the swipes played leave the level, other than `other`, that leaves
// it unsolved; (0, 0) when there is none.
glm::ivec2 Aside(const Level& level, const std::vector<glm::ivec2>& played, glm::ivec2 other, std::mt19937& random)
{
    RecordBoard board(level);
    glm::ivec2 hole = board.field.FindEmptyCell();
    for (glm::ivec2 swipe : played)
        hole = board.field.Move(hole, swipe);
    std::vector<glm::ivec2> ways;
    Pathfinder::Path route;
    for (glm::ivec2 swipe : MoveSolver::Swipes())
    {
        if (swipe == other || !board.field.IsMoveAlowed(hole, swipe)) continue;
        const glm::ivec2 moved = board.field.Move(hole, swipe);
        if (!PathFinder::IsLevelCompleted(board.level, board.field, route)) ways.push_back(swipe);
        board.field.Move(moved, -swipe);
    }
    return ways.empty() ? glm::ivec2(0, 0) : ways[random() % ways.size()];
}

void HintsAlongAPlayersWay(benchmark::State& state)
{
    const int swipes = static_cast<int>(state.range(0));
    PathFinder::SetRandomSource([](int) { return 0; });
    const LevelsDatabase database =
        LevelsDatabase::Load(std::string(RAIL_SOURCE_DIR) + "/Content/Levels/levels.json");
    Tally first, followed, capped, uncapped;
    int known = 0;
    for (auto _ : state)
        for (std::size_t l = 0; l < database.levels.size(); ++l)
        {
            const Level& level = database.levels[l];
            const MoveSolver::Solution start = MoveSolver::Solve(level, HintSolver::START_BOUND);
            HintMemory memory;
            memory.Keep(level);
            memory.Record(level, start);
            std::mt19937 random(static_cast<unsigned>(l * 1000 + swipes));
            for (int walk = 0; walk < WALKS; ++walk)
            {
                std::vector<glm::ivec2> played = Wander(level, swipes, random);
                const Level reached = After(level, played);
                HintSolver::Hint hint;
                first.Add([&] {
                    const auto cap = memory.Line(reached);
                    hint = HintSolver::Solve(level, played, HintSolver::STATE_BOUND, &start.swipes, cap ? &*cap : nullptr);
                    return hint;
                });
                memory.Record(reached, hint);
                if (hint.swipes.size() < 2) continue;

                const Level next = After(reached, {hint.swipes.front()});
                followed.Add([&] {
                    const auto answer = memory.Known(next);
                    known += answer.has_value();
                    return answer.value_or(HintSolver::Hint{});
                });

                const glm::ivec2 aside = Aside(level, played, hint.swipes.front(), random);
                if (aside == glm::ivec2(0, 0)) continue;
                played.push_back(aside);
                const Level there = After(level, played);
                capped.Add([&] {
                    const auto cap = memory.Line(there);
                    return HintSolver::Solve(level, played, HintSolver::STATE_BOUND, &start.swipes, cap ? &*cap : nullptr);
                });
                uncapped.Add([&] { return HintSolver::Solve(level, played, HintSolver::STATE_BOUND, &start.swipes); });
            }
        }
    first.Report(state, "first");
    followed.Report(state, "followed");
    state.counters["followed_known"] = known;
    capped.Report(state, "aside_capped");
    uncapped.Report(state, "aside_uncapped");
}

BENCHMARK(HintsAlongAPlayersWay)->ArgName("swipes")->Arg(60)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

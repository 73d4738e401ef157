// The game scene under the headless host: one frame while a board is played, one frame while
// a level completes, and one move from the swipe to the end of the completion check it ends
// with (the slide's frames included).

#include "Core/Save/SaveController.h"
#include "Engine/Headless/HeadlessHost.h"
#include "Engine/Log.h"
#include "Engine/SceneManager.h"
#include "Engine/Storage/Storage.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/CellBehaviour.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/LevelController.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelFile.h"
#include "Scenes/GameScene.h"
#include "Tests/Solver/Boards.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace
{

using Pomora::Orevane::CellBehaviour;
using Pomora::Orevane::LevelController;

const glm::vec2 kMiddle(270.0f, 480.0f);

// The game booted on these boards, with its saves and levels in a folder of its own.
class Game
{
public:
    explicit Game(const std::vector<Pomora::Orevane::Level>& levels)
        : folder(std::filesystem::temp_directory_path() / ("rail-bench-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Engine::Storage::SetFolder(folder);
        Engine::Log::SetEcho(false);
        std::ofstream list(folder / "levels.json");
        list << "[";
        for (std::size_t i = 0; i < levels.size(); ++i)
        {
            const std::string name = "level" + std::to_string(i) + ".json";
            Pomora::Orevane::LevelFile::Write(levels[i], folder / name);
            list << (i ? "," : "") << '"' << name << '"';
        }
        list << "]";
        list.close();
        Scenes::RegisterGameScene({folder / "levels.json", {}, {}});
        host.Boot("GameScene");
        host.StepSeconds(1.5f);
    }
    ~Game()
    {
        Engine::SceneManager::Reset();
        Core::SaveController::Shutdown();
        Engine::Storage::Close();
        std::filesystem::remove_all(folder);
    }

    void Tap()
    {
        host.Click(kMiddle);
        host.Step();
    }
    LevelController& Board() const { return *LevelController::instance; }

    std::filesystem::path folder;
    Engine::HeadlessHost host;
};

// A board the player cannot solve (the start is cut off, so every check searches the whole
// track from the finish and the gold bar), with a rail tile to slide to and fro beside the hole.
Pomora::Orevane::Level Unsolved()
{
    return Boards::MakeLevel({"m r m m s", //
                              "r r . r m", //
                              "s m r m r", //
                              "m r r s m", //
                              "r m g r r"},
                             {0, 0}, {1, 4});
}

// Solved as laid out: the first tap completes it, and the next level is the same board again.
Pomora::Orevane::Level SolvedAtOnce()
{
    return Boards::MakeLevel({"s r s m", //
                              "m g s s", //
                              "s r s .", //
                              "m r m s"},
                             {1, 0}, {1, 3});
}

void FramePlaying(benchmark::State& state)
{
    Game game({Unsolved()});
    game.Tap();
    game.host.StepSeconds(1.0f);
    for (auto _ : state)
        game.host.Step();
}
BENCHMARK(FramePlaying)->Unit(benchmark::kMicrosecond);

void FrameCompleting(benchmark::State& state)
{
    Game game({SolvedAtOnce()});
    int frames = 0;
    for (auto _ : state)
    {
        if (!LevelController::isStart && !game.Board().isTouchActive)
        {
            game.host.Step();
            ++frames;
            continue;
        }
        // Between levels: wait for the next board to settle and tap it, off the clock.
        state.PauseTiming();
        game.host.StepSeconds(1.0f);
        game.Tap();
        state.ResumeTiming();
    }
    state.counters["completing frames"] = frames;
}
BENCHMARK(FrameCompleting)->Unit(benchmark::kMicrosecond);

void MoveToCompletionCheck(benchmark::State& state)
{
    Game game({Unsolved()});
    game.Tap();
    game.host.StepSeconds(1.0f);
    int direction = 1;
    int frames = 0;
    for (auto _ : state)
    {
        // The rail tile beside the hole slides in, then back out on the next round.
        game.host.Press(kMiddle);
        game.host.Step();
        game.host.MoveMouse(kMiddle + glm::vec2(120.0f * direction, 0.0f));
        for (bool moved = false; !moved || !game.Board().isTouchActive; ++frames)
        {
            game.host.Step();
            moved = moved || !game.Board().isTouchActive;
        }
        game.host.Release();
        game.host.Step();
        direction = -direction;
    }
    state.counters["frames per move"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(MoveToCompletionCheck)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

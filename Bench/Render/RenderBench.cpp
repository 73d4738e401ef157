// Cost of drawing the game scene offscreen through EGL at the phone's default 540x960.
//   cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release && ninja -C build/release render_bench
//   build/release/Bench/Render/render_bench
#include "Scenes/GameScene.h"
#include "Scenes/Models/BoardModels.h"

#include "Engine/Audio/Audio.h"
#include "Engine/Audio/HeadlessAudioBackend.h"
#include "Engine/Headless/HeadlessHost.h"
#include "Engine/Render/GL/OffscreenRenderer.h"
#include "Engine/Render/SceneDrawList.h"
#include "Engine/SceneManager.h"
#include "Engine/Storage/Storage.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <filesystem>

namespace
{
constexpr int Width = 540, Height = 960;

// The game on the tests' own three levels (the first is solved by one swipe right), saving
// into a folder of its own.
struct Game
{
    Engine::HeadlessHost host{{.width = Width, .height = Height}};
    std::filesystem::path saves = std::filesystem::temp_directory_path() / "rail-render-bench";

    explicit Game(int warmupFrames = 60)
    {
        std::filesystem::remove_all(saves);
        std::filesystem::create_directories(saves);
        Engine::Storage::SetFolder(saves);
        Scenes::Models::RegisterModels();
        Scenes::RegisterGameScene(
            {std::filesystem::path(RAIL_SOURCE_DIR) / "Tests/Game/Levels/three_levels.json", {}, {}});
        host.Boot("GameScene");
        host.Step(warmupFrames);
    }
    ~Game()
    {
        Engine::SceneManager::Reset();
        Engine::Storage::Close();
        std::filesystem::remove_all(saves);
    }
    void Swipe(glm::vec2 direction) { host.Drag({270, 480}, glm::vec2(270, 480) + direction * 150.0f, 4); }
};

std::unique_ptr<Engine::GL::OffscreenRenderer> Renderer(benchmark::State& state)
{
    std::string error;
    auto renderer = Engine::GL::OffscreenRenderer::Create(Width, Height, error);
    if (!renderer) state.SkipWithError(("no offscreen GL: " + error).c_str());
    return renderer;
}

// One game frame and its drawing, waiting for the GPU to finish it.
void Frames(benchmark::State& state, Game& game, Engine::GL::OffscreenRenderer& renderer)
{
    renderer.Draw(game.host.CurrentScene()); // shaders and uploads happen once, outside the timing
    glFinish();
    for (auto _ : state)
    {
        game.host.Step();
        renderer.Draw(game.host.CurrentScene());
        glFinish();
    }
    state.counters["meshes"] =
        static_cast<double>(Engine::CollectDrawList(game.host.CurrentScene(), Width, Height).meshes.size());
}

void MidPlayFrame(benchmark::State& state)
{
    Game game;
    auto renderer = Renderer(state);
    if (!renderer) return;
    game.Swipe({0, 1}); // the first tap starts play
    game.host.Step(60);
    Frames(state, game, *renderer);
}
BENCHMARK(MidPlayFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime()->MeasureProcessCPUTime();

void CompletionFrame(benchmark::State& state)
{
    Game game;
    auto renderer = Renderer(state);
    if (!renderer) return;
    game.Swipe({1, 0}); // solves the first level: the board celebrates, coins fly, the cart rides
    game.host.Step(30);
    Frames(state, game, *renderer);
}
// The sequence lasts a few seconds: measure within it.
BENCHMARK(CompletionFrame)->Unit(benchmark::kMillisecond)->Iterations(120)->UseRealTime()->MeasureProcessCPUTime();

// From nothing to the first frame the player can act on: the context, the scene's build (levels,
// catalogue, pools), shader compilation and the first drawing.
void StartToFirstFrame(benchmark::State& state)
{
    for (auto _ : state)
    {
        Game game(1); // the frame in which the scene starts and the loading screen lets go
        auto renderer = Renderer(state);
        if (!renderer) return;
        renderer->Draw(game.host.CurrentScene());
        glFinish();
    }
}
BENCHMARK(StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace

BENCHMARK_MAIN();

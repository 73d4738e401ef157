// Cost of drawing the game scene offscreen through EGL at the phone's default 540x960.
//   cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release && ninja -C build/release render_bench
//   build/release/Bench/Render/render_bench              # LP_NUM_THREADS=N fixes Mesa's rasteriser threads
//   RAIL_BENCH_PICTURES=DIR render_bench --benchmark_filter=Frame  # keeps frames 30, 60, 90 and 120 as PNGs,
//                                           # to compare two builds' pictures with picture_diff
// Frames report wall time and the whole process's CPU time (rasteriser threads included), which
// says more than the wall time on a busy machine.
#include "Scenes/GameScene.h"
#include "Scenes/Models/BoardModels.h"

#include "Engine/Audio/Audio.h"
#include "Engine/Audio/HeadlessAudioBackend.h"
#include "Engine/Headless/HeadlessHost.h"
#include "Engine/Render/GL/OffscreenRenderer.h"
#include "Engine/Render/Text/Font.h"
#include "Engine/Render/SceneDrawList.h"
#include "Engine/SceneManager.h"
#include "Engine/Storage/Storage.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <malloc.h>
#include <optional>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

namespace
{
constexpr int Width = 540, Height = 960;

// The game on the tests' own three levels (the first is solved by one swipe right), saving
// into a folder of its own, one a process so two benches can run at once.
struct Game
{
    Engine::HeadlessHost host{{.width = Width, .height = Height}};
    std::filesystem::path saves =
        std::filesystem::temp_directory_path() / ("rail-render-bench-" + std::to_string(getpid()));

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

std::size_t HeapInUse()
{
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

// Plays into the completion: a swipe that solves the first level and the celebration after it.
// `frame` runs after each step.
void PlayThroughCompletion(Game& game, const std::function<void()>& frame)
{
    game.Swipe({1, 0});
    for (int i = 0; i < 240; ++i)
    {
        game.host.Step();
        frame();
    }
}

// Memory while playing: the game's own (its heap without drawing, and the GL objects it makes)
// apart from the driver's (the rest of the process at its peak, code of the libraries included).
// Registered first, so the game's heap is measured from a process that has made nothing yet.
void PlayingMemory(benchmark::State& state)
{
    double heapMb = 0, gpuMb = 0;
    for (auto _ : state)
    {
        const std::size_t before = HeapInUse();
        std::size_t peak = before;
        {
            Engine::Fonts::Default(); // the typeface and its atlas, which drawing would open
            Game game;
            PlayThroughCompletion(game, [&] { peak = std::max(peak, HeapInUse()); });
        }
        heapMb = static_cast<double>(peak - before) / 1048576.0;
        Game game;
        auto renderer = Renderer(state);
        if (!renderer) return;
        std::size_t gpu = 0;
        PlayThroughCompletion(game,
                              [&]
                              {
                                  renderer->Draw(game.host.CurrentScene());
                                  gpu = std::max(gpu, renderer->Drawing().GpuBytes());
                              });
        gpuMb = static_cast<double>(gpu) / 1048576.0;
    }
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    const double peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["game_heap_MB"] = heapMb;
    state.counters["game_gl_MB"] = gpuMb;
    state.counters["process_peak_MB"] = peakMb;
    state.counters["driver_MB"] = peakMb - heapMb - gpuMb;
}
BENCHMARK(PlayingMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

double MainThreadMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Where the frames benchmarked are kept as pictures, when asked for.
std::optional<std::filesystem::path> PictureFolder()
{
    const char* folder = std::getenv("RAIL_BENCH_PICTURES");
    if (!folder || !*folder) return std::nullopt;
    std::filesystem::create_directories(folder);
    return std::filesystem::path(folder);
}

// One game frame and its drawing, waiting for the GPU to finish it. `input`, untimed, comes
// before each frame with the frame's number.
void Frames(benchmark::State& state, const char* name, Game& game, Engine::GL::OffscreenRenderer& renderer,
            const std::function<void(int)>& input = {})
{
    const auto pictures = PictureFolder();
    renderer.Draw(game.host.CurrentScene()); // shaders and uploads happen once, outside the timing
    glFinish();
    const double mainBefore = MainThreadMs();
    double stepMs = 0, saveMs = 0;
    int drawCalls = 0, frame = 0;
    const int redrawsBefore = renderer.Drawing().SceneRedraws();
    for (auto _ : state)
    {
        if (input)
        {
            state.PauseTiming();
            input(frame);
            state.ResumeTiming();
        }
        const double stepStart = MainThreadMs();
        game.host.Step();
        stepMs += MainThreadMs() - stepStart;
        renderer.Draw(game.host.CurrentScene());
        glFinish();
        drawCalls = std::max(drawCalls, renderer.Drawing().DrawCalls());
        if (pictures && (frame + 1) % 30 == 0 && frame + 1 <= 120)
        {
            state.PauseTiming();
            const double saveStart = MainThreadMs();
            char file[64];
            std::snprintf(file, sizeof file, "%s-%03d.png", name, frame + 1);
            renderer.SavePng(*pictures / file);
            saveMs += MainThreadMs() - saveStart;
            state.ResumeTiming();
        }
        ++frame;
    }
    // The game, the draw list and the driver's calls: what more rasteriser threads cannot share.
    state.counters["main_thread_ms"] =
        (MainThreadMs() - mainBefore - saveMs) / static_cast<double>(state.iterations());
    // Of which the game's own step, before any drawing.
    state.counters["step_ms"] = stepMs / static_cast<double>(state.iterations());
    state.counters["draw_calls"] = drawCalls;
    // Frames whose 3D layer was drawn again (in part or whole) rather than kept.
    state.counters["redrawn"] = static_cast<double>(renderer.Drawing().SceneRedraws() - redrawsBefore) /
                                static_cast<double>(state.iterations());
    state.counters["meshes"] =
        static_cast<double>(Engine::CollectDrawList(game.host.CurrentScene(), Width, Height).meshes.size());
}

// Frames of play once the first swipe has started it; `input` comes before each frame.
void PlayFrames(benchmark::State& state, const char* name, const std::function<void(Game&, int)>& input = {})
{
    Game game;
    auto renderer = Renderer(state);
    if (!renderer) return;
    game.Swipe({0, 1}); // the first tap starts play
    game.host.Step(60);
    std::function<void(int)> each;
    if (input) each = [&](int frame) { input(game, frame); };
    Frames(state, name, game, *renderer, each);
}

void MidPlayFrame(benchmark::State& state) { PlayFrames(state, "MidPlayFrame"); }
BENCHMARK(MidPlayFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime()->MeasureProcessCPUTime();

// A tile of the first level's middle column slid into the hole and back, again and again: the
// frames of play in which something moves.
void SlideFrame(benchmark::State& state)
{
    PlayFrames(state, "SlideFrame",
               [](Game& game, int frame)
               {
                   if (frame % 8 == 0) game.Swipe({0, frame % 16 == 0 ? -1.0f : 1.0f});
               });
}
BENCHMARK(SlideFrame)->Unit(benchmark::kMillisecond)->Iterations(240)->UseRealTime()->MeasureProcessCPUTime();

void CompletionFrame(benchmark::State& state)
{
    Game game;
    auto renderer = Renderer(state);
    if (!renderer) return;
    game.Swipe({1, 0}); // solves the first level: the board celebrates, coins fly, the cart rides
    game.host.Step(30);
    Frames(state, "CompletionFrame", game, *renderer);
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

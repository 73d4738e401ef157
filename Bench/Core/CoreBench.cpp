/*
 * Measures three per-frame costs of the core library: advancing running tweens, the save check at
 * a frame's end, and taking objects from a pool and returning them. Each benchmark builds its
 * objects before the timed loop, so only the repeated work is counted. The save benchmark also
 * needs a storage folder of its own, which SaveFolder sets up and removes.
 */
#include "Core/Pool/Pool.h"
#include "Core/Save/SaveController.h"
#include "Core/Tween/Tween.h"
#include "Engine/Headless/HeadlessHost.h"
#include "Engine/Scene.h"
#include "Engine/Storage/Storage.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

namespace
{

// A frame with this many cart-like position tweens running.
void TweenFrame(benchmark::State& state)
{
    Engine::HeadlessHost host;
    Engine::Scene& scene = host.CurrentScene();
    const int n = static_cast<int>(state.range(0));
    // The huge duration keeps every tween running throughout, so each round updates all `n`.
    for (int i = 0; i < n; ++i)
        Core::Tween::Position(scene.CreateObject("icon"), {1.0f, 2.0f, 3.0f}, 1e9f)
            .SetEasing(Core::Ease::SineInOut);
    for (auto _ : state)
        Core::Tween::Update();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(TweenFrame)->Arg(100)->Arg(1000);

struct ProductSave : Core::ISaveObject
{
    bool isUnlocked = false;
    int rewardedVideoWatchedAmount = 0;
    void Describe(Core::SaveFields& fields) override
    {
        fields.Field("isUnlocked", isUnlocked);
        fields.Field("rewardedVideoWatchedAmount", rewardedVideoWatchedAmount);
    }
};

// Owns a temporary save folder for one benchmark. Create it before SaveController::Init, so that
// the controller starts on this folder.
class SaveFolder
{
public:
    // The process id keeps benchmarks running at the same time apart.
    SaveFolder() : path(std::filesystem::temp_directory_path() / ("core-bench-" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(path);
        Engine::Storage::SetFolder(path);
    }
    ~SaveFolder()
    {
        // The controller and the storage let go of the folder before it is deleted.
        Core::SaveController::Shutdown();
        Engine::Storage::Close();
        std::filesystem::remove_all(path);
    }

private:
    std::filesystem::path path;
};

// The end of a frame with `n` product saves: changed is 0 (nothing to write) or 1 (one
// transaction with one row).
void SaveFrame(benchmark::State& state)
{
    SaveFolder folder;
    Core::SaveController::Init(true, false, -1.0f);
    std::vector<ProductSave*> saves;
    for (int i = 0; i < state.range(0); ++i)
        saves.push_back(
            Core::SaveController::GetSaveObject<ProductSave>("Store Product:" + std::to_string(i)));
    // Writes the new objects now, so the loop starts with nothing pending.
    Core::SaveController::Save();
    int value = 0;
    for (auto _ : state)
    {
        // Counting up makes the value differ each round; a repeated value would be no change.
        if (state.range(1)) saves[0]->rewardedVideoWatchedAmount = ++value;
        Core::SaveController::OnFrameEnd(1.0f / 60.0f);
    }
}
// Pairs of save count and `changed`; the last needs at least one save, as it alters saves[0].
BENCHMARK(SaveFrame)->Args({50, 0})->Args({500, 0})->Args({50, 1});

// One board's worth of cells taken and given back.
void PoolTakeAndReturn(benchmark::State& state)
{
    Engine::HeadlessHost host;
    const int n = static_cast<int>(state.range(0));
    Core::Pool pool({"Cell", Engine::ObjectTemplate("cell", [](Engine::SceneObject&) {}), n, true, nullptr});
    for (auto _ : state)
    {
        // All `n` are out at once before any goes back, so no object is reused within a round.
        for (int i = 0; i < n; ++i)
            benchmark::DoNotOptimize(pool.GetPooledObject());
        pool.ReturnToPoolEverything(true);
    }
    // One item is a take together with its return.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(PoolTakeAndReturn)->Arg(64)->Arg(256);

} // namespace

BENCHMARK_MAIN();

#include "Engine/Behaviour.h"
#include "Engine/Headless/HeadlessHost.h"
#include "Engine/TriggerVolume.h"

#include <benchmark/benchmark.h>

using namespace Engine;

namespace
{
// A behaviour with an update and a sequence that wakes every frame: a busy board object.
struct Busy : Behaviour
{
    int ticks = 0;
    void Start() override { StartSequence(Tick()); }
    void Update() override { ++ticks; }
    Sequence Tick()
    {
        for (;;)
        {
            co_await NextFrame();
            ++ticks;
        }
    }
};

void Frame(benchmark::State& state)
{
    HeadlessHost host;
    Scene& scene = host.CurrentScene();
    for (int i = 0; i < state.range(0); ++i)
        scene.CreateObject("busy").AddComponent<Busy>();
    host.Step();
    for (auto _ : state)
        host.Step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Frame)->Arg(100)->Arg(1000);

// Every volume against every other, as on a board of tiles with gold bars and a cart.
void TriggerContacts(benchmark::State& state)
{
    HeadlessHost host;
    Scene& scene = host.CurrentScene();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
    {
        SceneObject& o = scene.CreateObject("cell");
        o.SetPosition({static_cast<float>(i % 8), 0, static_cast<float>(i / 8)});
        o.AddComponent<TriggerVolume>().SetBox({0.4f, 0.4f, 0.4f});
    }
    for (auto _ : state)
        scene.RunTriggers();
    state.SetItemsProcessed(state.iterations() * n * (n - 1) / 2);
}
BENCHMARK(TriggerContacts)->Arg(64)->Arg(256);

// World placement walks up the parents each time it is asked.
void WorldPositionDeep(benchmark::State& state)
{
    Scene scene;
    SceneObject* at = &scene.CreateObject("root");
    for (int i = 0; i < state.range(0); ++i)
    {
        at = &scene.CreateObject("child", at);
        at->SetLocalPosition({1, 0, 0});
        at->SetLocalEulerAngles({0, 10, 0});
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(at->Position());
}
BENCHMARK(WorldPositionDeep)->Arg(4)->Arg(16);
} // namespace

BENCHMARK_MAIN();

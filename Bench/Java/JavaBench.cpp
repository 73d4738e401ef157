/*
 * Measures what the Java VM costs the game: its boot, its effect on scene start-up and memory, and
 * the price of calls in both directions. GameStart runs once before the VM exists and once after,
 * with JvmBoot between them, so the two results can be compared. The order of registration at the
 * end is therefore part of the measurement.
 */
#include "Core/Save/SaveController.h"
#include "Engine/Headless/HeadlessHost.h"
#include "Engine/Java/Java.h"
#include "Engine/SceneManager.h"
#include "Engine/Storage/Storage.h"
#include "Scenes/GameScene.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace Engine::Java;

namespace
{
// Reads the first two numbers of Linux's statm, total and resident size, both in pages: 25600
// resident pages of 4096 bytes are 100 MB. If the file cannot be read, the result is 0.
double ResidentMegabytes()
{
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The game scene from nothing to its first frame, on saves of its own.
void StartGameScene()
{
    const auto folder = std::filesystem::temp_directory_path() / ("rail-java-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    Engine::Storage::SetFolder(folder);
    {
        // The inner block destroys the host before its folder is removed.
        Engine::HeadlessHost host;
        Scenes::RegisterGameScene();
        host.Boot("GameScene");
        host.Step();
        Engine::SceneManager::Reset();
        Core::SaveController::Shutdown();
    }
    std::filesystem::remove_all(folder);
}

// `withJvm` states what the process should already be like; it starts nothing. If it does not
// match, as when WithJvm is run alone by a filter, the benchmark is skipped rather than reported
// under the wrong name.
void GameStart(benchmark::State& state, bool withJvm)
{
    if (withJvm != Started())
    {
        state.SkipWithError(withJvm ? "the VM did not start" : "the VM already runs");
        return;
    }
    for (auto _ : state)
        StartGameScene();
    state.counters["rss_MB"] = ResidentMegabytes();
}

// Must run first: a process boots its VM once. Boot time, and what the VM adds to the process.
void JvmBoot(benchmark::State& state)
{
    for (auto _ : state)
    {
        // A VM that is already up would make the boot time meaningless.
        if (Started())
        {
            state.SkipWithError("the VM already runs");
            return;
        }
        // Taken before Available(), so that memory gained there counts as the VM's.
        const double before = ResidentMegabytes();
        const auto start = std::chrono::steady_clock::now();
        if (!Available())
        {
            state.SkipWithError("no Java VM");
            return;
        }
        // The first platform call also loads the SDK's classes.
        CallStatic("rail.standin.Control", "reset");
        const auto end = std::chrono::steady_clock::now();
        // In seconds, and required by UseManualTime in the registration, which replaces the
        // library's own clock.
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        state.counters["rss_added_MB"] = ResidentMegabytes() - before;
        state.counters["rss_MB"] = ResidentMegabytes();
    }
}

void StaticCall(benchmark::State& state)
{
    // Looked up once outside the loop, so the lookup is not part of the time.
    const Class math = FindClass("java.lang.Math");
    for (auto _ : state)
        benchmark::DoNotOptimize(math.CallStatic("max", {1, 2}).AsInt());
}

void StaticCallWithText(benchmark::State& state)
{
    // The text is beyond ASCII on purpose of the measurement: four Chinese characters and an emoji
    // that takes two UTF-16 units make 6 units in Java, converted both ways.
    const Class text = FindClass("java.lang.String");
    for (auto _ : state)
        benchmark::DoNotOptimize(text.CallStatic("valueOf", {Value(std::string("矿工小明🚂"))}).AsString());
}

// Counts calls whatever the method name. The plain int relies on calls being delivered on the main
// thread.
struct Counter : Interface
{
    Counter() : Interface("java.lang.Runnable") {}
    void OnJavaCall(const std::string&, const std::vector<Value>&) override { ++runs; }
    int runs = 0;
};

// From the main thread to a Java thread and back to the main thread: one SDK answer's trip.
void ProxyCallback(benchmark::State& state)
{
    const Class control = FindClass("rail.standin.Control");
    auto counter = std::make_shared<Counter>();
    const Object proxy = Implement(counter);
    for (auto _ : state)
    {
        // Noted before the call, so an answer cannot slip by uncounted.
        const int before = counter->runs;
        control.CallStatic("runOnSdkThread", {proxy});
        // Spins without a pause or time limit, so the trip is not rounded up by a sleep; it ends
        // only when the callback arrives.
        while (counter->runs == before)
            DeliverPending();
    }
}
} // namespace

// Keep these three in this order: without the VM, its boot, then with it. Fixed iteration counts
// keep the slow starts few and the boot to a single round.
BENCHMARK_CAPTURE(GameStart, WithoutJvm, false)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(JvmBoot)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK_CAPTURE(GameStart, WithJvm, true)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(StaticCall)->Unit(benchmark::kMicrosecond);
BENCHMARK(StaticCallWithText)->Unit(benchmark::kMicrosecond);
BENCHMARK(ProxyCallback)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

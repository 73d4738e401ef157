// What web requests cost a frame: one pump of the desktop backend with nothing under way and
// with 10 requests waiting on a loopback server; and the leaderboard panel building its 41 rows
// in the game scene.

#include "Core/Save/SaveController.h"
#include "Engine/Headless/HeadlessHost.h"
#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/SceneObject.h"
#include "Engine/Storage/Storage.h"
#include "Engine/Web/Web.h"
#include "Engine/Web/WebRequest.h"
#include "Scenes/GameScene.h"
#include "Scripts/phb/MyPHB.h"
#include "Tests/Support/LocalServer.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

namespace
{

void BM_PumpNothingUnderWay(benchmark::State& state)
{
    // Called once before the loop, so whatever the first use sets up stays out of the timing.
    Engine::Web::Backend();
    for (auto _ : state) Engine::Web::Backend().Pump();
}
BENCHMARK(BM_PumpNothingUnderWay);

void BM_PumpTenUnderWay(benchmark::State& state)
{
    std::atomic<bool> release = false;
    LocalServer server;
    // A waiting handler keeps its worker thread, so ten held requests need at least ten workers;
    // 12 leaves two spare.
    server.server.new_task_queue = [] { return new httplib::ThreadPool(12); };
    server.server.Get("/wait", [&](const httplib::Request&, httplib::Response& response) {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        response.set_content("done", "text/plain");
    });
    server.Start();
    std::vector<std::unique_ptr<Engine::WebRequest>> requests;
    for (int i = 0; i < 10; ++i) requests.push_back(Engine::WebRequest::Get(server.Url("/wait"), 600.0f));
    // 50 rounds of 2 ms leave at least 100 ms for this before timing starts.
    for (int i = 0; i < 50; ++i) // connected and waiting for their replies
    {
        Engine::Web::Backend().Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    for (auto _ : state) Engine::Web::Backend().Pump();
    // A figure below 10 here means that some requests had ended early and the pump was timed with
    // fewer.
    state.counters["in_flight"] = Engine::Web::InFlight();
    // Handlers sleep until this is set, so it has to come before the server goes, whose workers
    // must finish first.
    release = true;
    requests.clear();
}
BENCHMARK(BM_PumpTenUnderWay);

void BM_BuildFortyOneRows(benchmark::State& state)
{
    const auto folder = std::filesystem::temp_directory_path() / ("rail-web-bench-" + std::to_string(::getpid()));
    Engine::Storage::SetFolder(folder);
    {
        Engine::HeadlessHost host;
        Engine::Log::SetEcho(false);
        Scenes::RegisterGameScene();
        host.Boot("GameScene");
        host.Step();
        MyPHB& panel = *host.Get<MyPHB>();
        // 45 entries, scored 5000 down to 4956, so the list is longer than the rows the panel
        // builds.
        for (int i = 0; i < 45; ++i) panel.SkiluList.emplace_back("玩家" + std::to_string(i), std::to_string(5000 - i));
        for (auto _ : state)
        {
            panel.OpenPhbPanel();
            // Rows are removed off the clock, so the next pass starts from an empty parent. The
            // loop walks a copy because destroying a row may change the child list.
            state.PauseTiming();
            for (Engine::SceneObject* row : std::vector(panel.myparent->Children())) Engine::Destroy(*row);
            host.Step();
            state.ResumeTiming();
        }
        // The scene goes before the saves and the storage, and the folder is deleted once the host
        // is gone too.
        Engine::SceneManager::Reset();
        Core::SaveController::Shutdown();
        Engine::Storage::Close();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BuildFortyOneRows)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

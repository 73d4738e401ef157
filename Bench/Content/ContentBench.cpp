// What the game spends reading its content and saves at start-up: the whole shipped levels
// database loaded and checked, one level against the JSON library's own parse of the same
// text, and the save file opened, checked and read.

#include "Core/Save/SaveController.h"
#include "Engine/Log.h"
#include "Engine/Storage/Storage.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/ContentJson.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelFile.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelsDatabase.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{

using namespace Pomora::Orevane;

const std::string LEVELS = std::string(RAIL_SOURCE_DIR) + "/Content/Levels/";

void LoadShippedDatabase(benchmark::State& state)
{
    std::size_t levels = 0;
    for (auto _ : state)
        levels = LevelsDatabase::Load(LEVELS + "levels.json").levels.size();
    state.counters["levels"] = static_cast<double>(levels);
}

BENCHMARK(LoadShippedDatabase)->Unit(benchmark::kMillisecond);

// The largest shipped level, from text in memory.
std::string LargestLevel()
{
    std::string largest;
    for (const auto& file : LevelsDatabase::LevelFiles(LEVELS + "levels.json"))
    {
        std::string text = ReadContentFile(file.string(), LevelFile::MAX_FILE_BYTES);
        if (text.size() > largest.size()) largest = std::move(text);
    }
    return largest;
}

void ParseAndCheckLevel(benchmark::State& state)
{
    const std::string text = LargestLevel();
    for (auto _ : state)
        benchmark::DoNotOptimize(LevelFile::Parse(text, "level.json"));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK(ParseAndCheckLevel)->Unit(benchmark::kMicrosecond);

// The parse alone, knowing at every value which member it reads.
void ContentParseOnly(benchmark::State& state)
{
    const std::string text = LargestLevel();
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseContentJson(text, "level.json"));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK(ContentParseOnly)->Unit(benchmark::kMicrosecond);

// The yardstick: the library's parse of the same text, which names no member at fault.
void LibraryParseOnly(benchmark::State& state)
{
    const std::string text = LargestLevel();
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK(LibraryParseOnly)->Unit(benchmark::kMicrosecond);

// A save file of a long-played game (200 store products), opened with its lock and layout
// check and read back, as at every start.
void OpenSaves(benchmark::State& state)
{
    const auto folder = std::filesystem::temp_directory_path() / ("rail-bench-" + std::to_string(::getpid()));
    Engine::Log::SetEcho(false);
    Engine::Storage::SetFolder(folder);
    Core::SaveController::Init(true, false, -1.0f);
    for (int i = 0; i < 200; ++i)
        Core::SaveController::GetSaveObject<Core::SimpleIntSave>("Store Product:" + std::to_string(i))->SetValue(i);
    Core::SaveController::Shutdown();
    Engine::Storage::Close();
    for (auto _ : state)
    {
        Core::SaveController::Init(true, false, -1.0f);
        benchmark::DoNotOptimize(Core::SaveController::GetSaveObject<Core::SimpleIntSave>("Level Number"));
        Core::SaveController::Shutdown();
        Engine::Storage::Close();
    }
    std::filesystem::remove_all(folder);
}

BENCHMARK(OpenSaves)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

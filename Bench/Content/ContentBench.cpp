// What the game spends reading its content and saves at start-up: the whole shipped levels
// database loaded and checked, a database of up to 100,000 entries, one level against the JSON
// library's own parse of the same text, and the save file opened, checked and read.

#include "Core/Save/SaveController.h"
#include "Engine/Log.h"
#include "Engine/Storage/Storage.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/ContentJson.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelFile.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelsDatabase.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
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

// A folder holding ten shipped levels under short names and a database listing them over and
// over, `entries` names in all (100,000 of them just fit the 1 MB a database file may hold), a few
// folders deep as a player's data folder would be.
class LargeDatabase
{
public:
    explicit LargeDatabase(std::size_t entries)
        : root(std::filesystem::temp_directory_path() / ("rail-bench-levels-" + std::to_string(::getpid())))
    {
        const std::filesystem::path folder = root / "a" / "b" / "c" / "Levels";
        std::filesystem::create_directories(folder);
        std::vector<std::string> names;
        const auto shipped = LevelsDatabase::LevelFiles(LEVELS + "levels.json");
        for (std::size_t i = 0; i < 10; ++i)
        {
            names.push_back(std::to_string(i) + ".json");
            std::filesystem::copy_file(shipped.at(i), folder / names.back());
        }
        nlohmann::json list = nlohmann::json::array();
        for (std::size_t i = 0; i < entries; ++i)
            list.push_back(names[i % names.size()]);
        database = folder / "levels.json";
        std::ofstream(database) << list.dump();
    }
    ~LargeDatabase() { std::filesystem::remove_all(root); }

    std::filesystem::path root, database;
};

// The entries resolved and checked against the database's folder.
void ResolveLargeDatabase(benchmark::State& state)
{
    const LargeDatabase large(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(LevelsDatabase::LevelFiles(large.database));
    state.SetComplexityN(state.range(0));
}

BENCHMARK(ResolveLargeDatabase)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// The whole start: every entry resolved, read and checked.
void LoadLargeDatabase(benchmark::State& state)
{
    const LargeDatabase large(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(LevelsDatabase::Load(large.database).levels.size());
    state.SetComplexityN(state.range(0));
}

BENCHMARK(LoadLargeDatabase)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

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

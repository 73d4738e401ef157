// The leaderboard's add and read on a board of a million names, as the service answers them
// (name checks, the store, the reply), beside the same statements on the same rows without the
// indexes, as the board was kept before them.
//   leaderboard_bench [benchmark options]     fills a board in a temporary folder, then measures
//   leaderboard_bench --fill FILE N           only writes a board of N names to FILE (no indexes:
//                                             the service makes them when it opens the file)
#include "Tools/leaderboard-service/LeaderboardService.h"
#include "Tools/leaderboard-service/SqliteLeaderboardStore.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <unistd.h>

namespace
{
constexpr int NAMES = 1000000;
const std::string WRITE = "Rp7kQ2mZx9LcT4vWb8NfH3sJd6YgA1eUo5iKr0PqXwMn";
const std::string READ = "5f3a9c1e7b2d4086a1c9e3f7";

// N names with scores spread as coin balances are: many low, few high.
void Fill(const std::filesystem::path& file, int names)
{
    std::filesystem::remove(file);
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, SqliteLeaderboardStore::TABLE_SQL, nullptr, nullptr, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO scores VALUES (?1, ?2, ?3)", -1, &insert, nullptr);
    unsigned seed = 26;
    for (int i = 0; i < names; ++i)
    {
        seed = seed * 1103515245u + 12345u;
        const std::string name = "player" + std::to_string(i);
        sqlite3_bind_text(insert, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 2, (seed >> 8) % 1000 * ((seed >> 20) % 64 + 1));
        sqlite3_bind_int64(insert, 3, i + 1);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

struct Boards
{
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("rail-leaderboard-bench-" + std::to_string(getpid()));
    std::unique_ptr<SqliteLeaderboardStore> store;
    std::unique_ptr<LeaderboardService> service;
    sqlite3* unindexed = nullptr;

    Boards()
    {
        std::filesystem::create_directories(folder);
        Fill(folder / "plain.db", NAMES);
        std::filesystem::copy_file(folder / "plain.db", folder / "indexed.db");
        store = std::make_unique<SqliteLeaderboardStore>(folder / "indexed.db");
        ServiceSettings unlimited;
        unlimited.addsPerClient = unlimited.addsPerName = 1e9;
        service = std::make_unique<LeaderboardService>(*store, WRITE, READ, unlimited);
        sqlite3_open((folder / "plain.db").c_str(), &unindexed);
    }
    ~Boards()
    {
        sqlite3_close(unindexed);
        service.reset();
        store.reset();
        std::filesystem::remove_all(folder);
    }
};

Boards& Shared()
{
    static Boards boards;
    return boards;
}

void Add(benchmark::State& state)
{
    LeaderboardService& service = *Shared().service;
    static long long i = 0; // a new name every time
    for (auto _ : state)
    {
        ++i;
        const auto reply = service.Answer("/lb/" + WRITE + "/add/bench" + std::to_string(i) + "/" + std::to_string(i % 50000), "127.0.0.1");
        if (reply.status != 200) state.SkipWithError("add refused");
    }
}
BENCHMARK(Add);

// A write that enters the best 1000 and so changes the snapshot, and the first read after it.
void AddAtTopThenRead(benchmark::State& state)
{
    LeaderboardService& service = *Shared().service;
    static long long i = 0; // new names in every run, each above the last
    for (auto _ : state)
    {
        ++i;
        service.Answer("/lb/" + WRITE + "/add/top" + std::to_string(i) + "/" + std::to_string(70000000 + i), "127.0.0.1");
        benchmark::DoNotOptimize(service.Answer("/lb/" + READ + "/json", "127.0.0.1"));
    }
}
BENCHMARK(AddAtTopThenRead);

void Read(benchmark::State& state)
{
    LeaderboardService& service = *Shared().service;
    for (auto _ : state) benchmark::DoNotOptimize(service.Answer("/lb/" + READ + "/json", "127.0.0.1"));
}
BENCHMARK(Read);

// The statements as the board ran them before it had indexes: every add and read walks it.
void Unindexed(benchmark::State& state, const char* sql)
{
    sqlite3* db = Shared().unindexed;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    long long i = 0;
    for (auto _ : state)
    {
        ++i;
        if (sqlite3_bind_parameter_count(statement) == 1)
            sqlite3_bind_int(statement, 1, LeaderboardStore::MAX_ENTRIES);
        else
        {
            const std::string name = "before" + std::to_string(i);
            sqlite3_bind_text(statement, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(statement, 2, i % 50000);
        }
        while (sqlite3_step(statement) == SQLITE_ROW) {}
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
}
BENCHMARK_CAPTURE(Unindexed, Add, SqliteLeaderboardStore::ADD_SQL)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Unindexed, Read, SqliteLeaderboardStore::BEST_SQL)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--fill")
    {
        Fill(argv[2], std::atoi(argv[3]));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

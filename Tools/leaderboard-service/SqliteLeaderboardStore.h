#pragma once

#include "Tools/leaderboard-service/LeaderboardStore.h"
#include "Tools/leaderboard-service/TopEntries.h"

#include <condition_variable>
#include <filesystem>
#include <vector>
#include <mutex>
#include <optional>
#include <thread>

struct sqlite3;
struct sqlite3_stmt;

// The board in a SQLite file, one row a name. Its best entries live in memory beside the
// file, so one process at a time keeps a file; many processes share a board through Redis.
class SqliteLeaderboardStore : public LeaderboardStore
{
public:
    // One row a name.
    static constexpr const char* TABLE_SQL = "CREATE TABLE IF NOT EXISTS scores (name TEXT PRIMARY KEY NOT NULL, "
                                             "score INTEGER NOT NULL, reached INTEGER NOT NULL)";
    // What the store asks of SQLite; both lean on an index so neither walks the table.
    static constexpr const char* ADD_SQL =
        "INSERT INTO scores (name, score, reached) VALUES (?1, ?2, "
        "(SELECT COALESCE(MAX(reached), 0) + 1 FROM scores)) "
        "ON CONFLICT(name) DO UPDATE SET score = excluded.score, reached = excluded.reached "
        "WHERE excluded.score > scores.score";
    static constexpr const char* BEST_SQL = "SELECT name, score FROM scores ORDER BY score DESC, reached ASC LIMIT ?1";

    // Opens or creates the file; throws std::runtime_error naming it when that fails.
    explicit SqliteLeaderboardStore(const std::filesystem::path& file);
    ~SqliteLeaderboardStore() override;
    SqliteLeaderboardStore(const SqliteLeaderboardStore&) = delete;
    SqliteLeaderboardStore& operator=(const SqliteLeaderboardStore&) = delete;

    void Add(const std::string& name, long long score) override;
    std::shared_ptr<const Snapshot> Best() override;

private:
    struct Pending
    {
        const std::string& name;
        long long score;
        bool done = false;
        bool leads = false; // writes the batch it is in
        std::string failure;
        std::condition_variable woken;
    };

    void Prepare(const std::filesystem::path& file);
    void Checkpoints(const std::filesystem::path& file);
    // Runs a batch of adds in one transaction: empty, or why it failed (and none of it was kept).
    std::string Commit(const std::vector<Pending*>& batch);
    Snapshot Read() const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* add_ = nullptr; // prepared once: a write is then one step
    std::mutex mutex_;
    std::vector<Pending*> pending_;
    bool writing_ = false;
    std::optional<TopEntries> top_;
    std::mutex checkpointMutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread checkpoints_;
};

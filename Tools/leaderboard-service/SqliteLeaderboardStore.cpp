#include "Tools/leaderboard-service/SqliteLeaderboardStore.h"

#include <sqlite3.h>

namespace
{
// A statement with bound values, finalised however its scope ends.
class Statement
{
public:
    Statement(sqlite3* db, const char* sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("leaderboard store: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* operator*() const { return statement_; }

private:
    sqlite3_stmt* statement_ = nullptr;
};

void Run(sqlite3* db, const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK)
    {
        const std::string reason = message ? message : "failed";
        sqlite3_free(message);
        throw std::runtime_error("leaderboard store: " + reason);
    }
}
} // namespace

SqliteLeaderboardStore::SqliteLeaderboardStore(const std::filesystem::path& file)
{
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK)
    {
        const std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("leaderboard store " + file.string() + ": " + reason);
    }
    try
    {
        Prepare();
    }
    catch (...)
    {
        sqlite3_finalize(add_);
        sqlite3_close(db_);
        throw;
    }
}

void SqliteLeaderboardStore::Prepare()
{
    sqlite3_busy_timeout(db_, 2000);
    // The write-ahead log makes a write one append; NORMAL still never loses a committed row to
    // a crash of the process, only perhaps the last ones to a power cut.
    Run(db_, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
             "CREATE TABLE IF NOT EXISTS scores (name TEXT PRIMARY KEY NOT NULL, "
             "score INTEGER NOT NULL, reached INTEGER NOT NULL);"
             "CREATE INDEX IF NOT EXISTS scores_by_rank ON scores (score DESC, reached ASC);"
             "CREATE INDEX IF NOT EXISTS scores_by_arrival ON scores (reached);");
    if (sqlite3_prepare_v3(db_, ADD_SQL, -1, SQLITE_PREPARE_PERSISTENT, &add_, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("leaderboard store: ") + sqlite3_errmsg(db_));
    top_.emplace(Read());
}

SqliteLeaderboardStore::~SqliteLeaderboardStore()
{
    sqlite3_finalize(add_);
    sqlite3_close(db_);
}

void SqliteLeaderboardStore::Add(const std::string& name, long long score)
{
    std::lock_guard lock(mutex_);
    sqlite3_bind_text(add_, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
    sqlite3_bind_int64(add_, 2, score);
    const int result = sqlite3_step(add_);
    const std::string reason = result == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
    sqlite3_reset(add_);
    sqlite3_clear_bindings(add_);
    if (result != SQLITE_DONE) throw Unavailable("leaderboard store: " + reason);
    if (sqlite3_changes(db_) > 0) top_->Raised(name, score);
}

std::shared_ptr<const LeaderboardStore::Snapshot> SqliteLeaderboardStore::Best()
{
    return top_->Current();
}

LeaderboardStore::Snapshot SqliteLeaderboardStore::Read() const
{
    const Statement statement(db_, BEST_SQL);
    sqlite3_bind_int(*statement, 1, MAX_ENTRIES);
    Snapshot entries;
    while (sqlite3_step(*statement) == SQLITE_ROW)
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(*statement, 0));
        entries.push_back({std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(*statement, 0))),
                           sqlite3_column_int64(*statement, 1)});
    }
    return entries;
}

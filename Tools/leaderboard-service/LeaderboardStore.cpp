/*
 * Keeps scores in SQLite through one connection shared by all callers. The constructor opens the
 * file and creates the table; Add and Best then each hold the mutex while they prepare, bind and
 * run a statement. Statement owns the prepared handle, and Step runs a statement that returns no
 * rows, turning failure into an exception.
 */
#include "Tools/leaderboard-service/LeaderboardStore.h"

#include <sqlite3.h>
#include <stdexcept>

namespace
{
// A statement with bound values, finalised however its scope ends.
class Statement
{
public:
    Statement(sqlite3* db, const char* sql)
    {
        // On failure SQLite leaves the handle null, so throwing from the constructor leaks
        // nothing.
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

void Step(sqlite3* db, const Statement& statement)
{
    if (sqlite3_step(*statement) != SQLITE_DONE)
        throw std::runtime_error(std::string("leaderboard store: ") + sqlite3_errmsg(db));
}
} // namespace

LeaderboardStore::LeaderboardStore(const std::filesystem::path& file)
{
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK)
    {
        // SQLite usually hands back a connection even when opening fails. It holds the message, so
        // that is copied before the close.
        const std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("leaderboard store " + file.string() + ": " + reason);
    }
    // Waits up to two seconds for a lock held by another connection before giving up.
    sqlite3_busy_timeout(db_, 2000);
    Step(db_, Statement(db_, "CREATE TABLE IF NOT EXISTS scores (name TEXT PRIMARY KEY NOT NULL, "
                             "score INTEGER NOT NULL, reached INTEGER NOT NULL)"));
}

LeaderboardStore::~LeaderboardStore()
{
    // Statements live inside single calls, so none is open here to block the close.
    sqlite3_close(db_);
}

void LeaderboardStore::Add(const std::string& name, long long score)
{
    // Taken before the statement is made, so the statement is finalised before the lock is
    // released.
    std::lock_guard lock(mutex_);
    // reached is a running number. Ann at 50 gets 1, Bob at 50 gets 2, so Ann lists first; a later
    // 50 or 40 from Ann changes nothing, while 60 moves her to 3.
    const Statement statement(
        db_, "INSERT INTO scores (name, score, reached) VALUES (?1, ?2, "
             "(SELECT COALESCE(MAX(reached), 0) + 1 FROM scores)) "
             "ON CONFLICT(name) DO UPDATE SET score = excluded.score, reached = excluded.reached "
             "WHERE excluded.score > scores.score");
    sqlite3_bind_text(*statement, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(*statement, 2, score);
    Step(db_, statement);
}

std::vector<LeaderboardStore::Entry> LeaderboardStore::Best(int limit) const
{
    std::lock_guard lock(mutex_);
    const Statement statement(db_, "SELECT name, score FROM scores ORDER BY score DESC, reached ASC LIMIT ?1");
    sqlite3_bind_int(*statement, 1, limit);
    std::vector<Entry> entries;
    while (sqlite3_step(*statement) == SQLITE_ROW)
    {
        // The pointer is good until the next step, hence the copy.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(*statement, 0));
        entries.push_back({std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(*statement, 0))),
                           sqlite3_column_int64(*statement, 1)});
    }
    return entries;
}

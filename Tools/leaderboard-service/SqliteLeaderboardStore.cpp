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
        Prepare(file);
    }
    catch (...)
    {
        sqlite3_finalize(add_);
        sqlite3_close(db_);
        throw;
    }
}

void SqliteLeaderboardStore::Prepare(const std::filesystem::path& file)
{
    sqlite3_busy_timeout(db_, 2000);
    // The write-ahead log makes a commit one append; NORMAL still never loses a committed row to
    // a crash of the process, only perhaps the last ones to a power cut. The log is folded back
    // into the file by a thread of its own (Checkpoints), so no add waits for that. Up to 256 MB
    // of pages stay in memory: a million names and their indexes fit.
    Run(db_, TABLE_SQL);
    Run(db_, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 0;"
             "PRAGMA cache_size = -262144; PRAGMA mmap_size = 1073741824;"
             "CREATE INDEX IF NOT EXISTS scores_by_rank ON scores (score DESC, reached ASC);"
             "CREATE INDEX IF NOT EXISTS scores_by_arrival ON scores (reached);");
    if (sqlite3_prepare_v3(db_, ADD_SQL, -1, SQLITE_PREPARE_PERSISTENT, &add_, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("leaderboard store: ") + sqlite3_errmsg(db_));
    top_.emplace(Read());
    checkpoints_ = std::thread([this, file] { Checkpoints(file); });
}

void SqliteLeaderboardStore::Checkpoints(const std::filesystem::path& file)
{
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_busy_timeout(db, 2000);
    std::unique_lock lock(checkpointMutex_);
    while (!stopping_)
    {
        wake_.wait_for(lock, std::chrono::seconds(1));
        lock.unlock();
        // PASSIVE: it copies what it can beside the writer and readers, blocking neither.
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
    }
    sqlite3_close(db);
}

SqliteLeaderboardStore::~SqliteLeaderboardStore()
{
    {
        std::lock_guard lock(checkpointMutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    checkpoints_.join();
    sqlite3_finalize(add_);
    sqlite3_close(db_);
}

// Adds that arrive while a commit is under way wait and go together in the next transaction: one
// commit for many adds, and none acknowledged before its commit.
void SqliteLeaderboardStore::Add(const std::string& name, long long score)
{
    Pending mine{name, score};
    std::unique_lock lock(mutex_);
    pending_.push_back(&mine);
    // The first to arrive while nobody writes writes; the others wait to be told theirs is done
    // or that they write the next batch, each woken alone.
    mine.leads = !writing_;
    writing_ = true;
    mine.woken.wait(lock, [&] { return mine.done || mine.leads; });
    if (!mine.done)
    {
        std::vector<Pending*> batch;
        batch.swap(pending_);
        lock.unlock();
        const std::string failure = Commit(batch);
        lock.lock();
        for (Pending* each : batch)
        {
            each->failure = failure;
            each->done = true;
            if (each != &mine) each->woken.notify_one();
        }
        writing_ = !pending_.empty();
        if (writing_)
        {
            pending_.front()->leads = true;
            pending_.front()->woken.notify_one();
        }
    }
    if (!mine.failure.empty()) throw Unavailable("leaderboard store: " + mine.failure);
}

std::string SqliteLeaderboardStore::Commit(const std::vector<Pending*>& batch)
{
    std::vector<Entry> raised;
    const auto fail = [&] {
        const std::string reason = sqlite3_errmsg(db_);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return reason.empty() ? std::string("failed") : reason;
    };
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
    for (const Pending* each : batch)
    {
        sqlite3_bind_text(add_, 1, each->name.data(), static_cast<int>(each->name.size()), SQLITE_STATIC);
        sqlite3_bind_int64(add_, 2, each->score);
        const int result = sqlite3_step(add_);
        sqlite3_reset(add_);
        sqlite3_clear_bindings(add_);
        if (result != SQLITE_DONE) return fail();
        if (sqlite3_changes(db_) > 0) raised.push_back({each->name, each->score});
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
    top_->Raised(raised);
    return {};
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

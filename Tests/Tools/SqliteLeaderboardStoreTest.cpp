/*
 * Tests the SQLite store from outside as well as through its own methods. An Inspector on a second
 * connection shows which indexes the store's statements use and how much work they do as the table
 * grows. The other tests compare the board in memory with one a new store loads from the same
 * file, after random adds on one thread and after adds from many threads at once.
 */
#include "Tests/Support/TempFolder.h"
#include "Tools/leaderboard-service/SqliteLeaderboardStore.h"

#include <gtest/gtest.h>
#include <random>
#include <thread>
#include <sqlite3.h>

namespace
{

// A second connection to the store's file, to ask SQLite how it runs the store's statements.
class Inspector
{
public:
    explicit Inspector(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db_); }
    ~Inspector() { sqlite3_close(db_); }
    // Not copyable, since two copies would close the same connection twice.
    Inspector(const Inspector&) = delete;
    Inspector& operator=(const Inspector&) = delete;

    std::string Plan(const std::string& sql) const
    {
        // Column 3 of a query plan row is its readable detail, such as "SCAN scores USING INDEX
        // ..."; the rows are joined one to a line for the searches in the test.
        std::string plan;
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_, ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW)
            plan += reinterpret_cast<const char*>(sqlite3_column_text(statement, 3)) + std::string("\n");
        sqlite3_finalize(statement);
        return plan;
    }
    // The virtual machine's steps for one run of `sql`: they grow with the rows it looks at.
    int Steps(const std::string& sql, const std::string& name, long long score) const
    {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr);
        // The parameter count tells the two statements apart: the one for the board takes just a
        // row limit, the one for an add takes a name and a score.
        if (sqlite3_bind_parameter_count(statement) == 1)
            sqlite3_bind_int(statement, 1, LeaderboardStore::MAX_ENTRIES);
        else
        {
            sqlite3_bind_text(statement, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(statement, 2, score);
        }
        // The statement has to run to its end for the counters to cover the whole run. An add
        // really writes its row here, as no transaction is open around it.
        while (sqlite3_step(statement) == SQLITE_ROW) {}
        // Read before sqlite3_finalize, which destroys the statement and its counters with it.
        const int steps = sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_VM_STEP, 0);
        // Walking the rank index in order stops at the board's length.
        EXPECT_LT(sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_FULLSCAN_STEP, 0), LeaderboardStore::MAX_ENTRIES) << sql;
        // A sort would mean the rows did not come out of an index in order, and its cost would
        // grow with the table.
        EXPECT_EQ(sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_SORT, 0), 0) << sql;
        sqlite3_finalize(statement);
        return steps;
    }
    void Fill(int from, int to) const
    {
        // One transaction for all the rows; otherwise each insert would be a commit of its own,
        // far too slow for tens of thousands.
        sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = from; i < to; ++i)
            sqlite3_exec(db_, ("INSERT INTO scores VALUES ('p" + std::to_string(i) + "', " + std::to_string(i % 5000) +
                               ", " + std::to_string(i + 1) + ")").c_str(),
                         nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    }

private:
    sqlite3* db_ = nullptr;
};

TEST(SqliteLeaderboardStoreTest, AddsAndReadsLookAtAsManyRowsWhateverTheBoardsSize)
{
    TempFolder folder;
    const std::filesystem::path file = folder.Path() / "scores.db";
    { SqliteLeaderboardStore create(file); }
    const Inspector inspector(file);
    for (const char* sql : {SqliteLeaderboardStore::ADD_SQL, SqliteLeaderboardStore::BEST_SQL})
    {
        const std::string plan = inspector.Plan(sql);
        // SQLite reports a temporary B-tree when it has to sort or group rows itself.
        EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << plan;
        // A scan is accepted if it walks one of the scores_ indexes; 31 is the length of the
        // expected text. A scan of the bare table reads "SCAN scores" and fails the comparison.
        for (std::size_t at = plan.find("SCAN"); at != std::string::npos; at = plan.find("SCAN", at + 1))
            EXPECT_EQ(plan.substr(at, 31), "SCAN scores USING INDEX scores_") << plan;
    }
    EXPECT_NE(inspector.Plan(SqliteLeaderboardStore::ADD_SQL).find("scores_by_arrival"), std::string::npos);
    EXPECT_NE(inspector.Plan(SqliteLeaderboardStore::BEST_SQL).find("scores_by_rank"), std::string::npos);

    inspector.Fill(0, 2000);
    const int addSmall = inspector.Steps(SqliteLeaderboardStore::ADD_SQL, "new1", 7);
    const int bestSmall = inspector.Steps(SqliteLeaderboardStore::BEST_SQL, "", 0);
    // Twenty times the rows, yet under 20 more steps are allowed below. The second add uses a name
    // not seen before, so it does the same kind of work as the first.
    inspector.Fill(2000, 40000);
    const int addLarge = inspector.Steps(SqliteLeaderboardStore::ADD_SQL, "new2", 7);
    const int bestLarge = inspector.Steps(SqliteLeaderboardStore::BEST_SQL, "", 0);
    EXPECT_LT(addLarge, addSmall + 20);
    EXPECT_LT(bestLarge, bestSmall + 20);
    EXPECT_LT(addLarge, 200);
}

// The board in memory is what SQLite itself would read, after adds that go anywhere on it,
// and it stays put between writes.
TEST(SqliteLeaderboardStoreTest, TheSnapshotIsWhatTheFileHoldsAndChangesOnlyWithIt)
{
    TempFolder folder;
    const std::filesystem::path file = folder.Path() / "scores.db";
    SqliteLeaderboardStore store(file);
    // A fixed seed gives the same adds on every run, so a failure can be repeated.
    std::mt19937 random(26);
    for (int i = 0; i < 4000; ++i)
    {
        const std::string name = "p" + std::to_string(random() % 1500);
        store.Add(name, static_cast<long long>(random() % 3000));
    }
    const auto before = store.Best();
    EXPECT_EQ(store.Best(), before);
    store.Add("p1", 0); // lower than p1 holds: no change
    EXPECT_EQ(store.Best(), before);
    ASSERT_EQ(before->size(), static_cast<std::size_t>(LeaderboardStore::MAX_ENTRIES));
    // A store opened afresh has nothing but the file to build its board from, which makes it the
    // reference for the one kept up add by add.
    const SqliteLeaderboardStore reopened(file);
    EXPECT_EQ(*const_cast<SqliteLeaderboardStore&>(reopened).Best(), *before);
    store.Add("newcomer", before->back().score); // ties the last: comes after it, off the board
    EXPECT_EQ(store.Best(), before);
    store.Add("newcomer", before->back().score + 1);
    EXPECT_NE(store.Best(), before);
    EXPECT_EQ(*SqliteLeaderboardStore(file).Best(), *store.Best());
}

// Adds from many threads at once go in shared commits; each returns only once its own is kept.
TEST(SqliteLeaderboardStoreTest, AddsFromManyThreadsAreAllKeptAndEachIsThereWhenItReturns)
{
    TempFolder folder;
    const std::filesystem::path file = folder.Path() / "scores.db";
    SqliteLeaderboardStore store(file);
    std::vector<std::thread> threads;
    std::atomic<int> missing = 0;
    // The thread number is captured by value because the loop goes on changing it; the rest is
    // shared by reference and outlives the threads, which are joined below.
    for (int t = 0; t < 16; ++t)
        threads.emplace_back([&, t] {
            sqlite3* reader = nullptr;
            sqlite3_open(file.c_str(), &reader);
            // Names shared between threads, more of them than the board holds, scores in no order.
            for (int i = 0; i < 150; ++i)
            {
                // Threads meet on names: thread 0 at i = 37 and thread 11 at i = 0 both add n407.
                const std::string name = "n" + std::to_string((t * 37 + i * 11) % 1300);
                store.Add(name, (t * 131 + i * 17) % 5000);
                // Asked over the thread's own connection, which sees committed rows only.
                // Finalizing the query each time ends its read, so the next one sees the newest
                // commit.
                sqlite3_stmt* query = nullptr;
                sqlite3_prepare_v2(reader, "SELECT 1 FROM scores WHERE name = ?1", -1, &query, nullptr);
                sqlite3_bind_text(query, 1, name.c_str(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(query) != SQLITE_ROW) ++missing;
                sqlite3_finalize(query);
            }
            sqlite3_close(reader);
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(store.Best()->size(), static_cast<std::size_t>(LeaderboardStore::MAX_ENTRIES));
    EXPECT_EQ(*SqliteLeaderboardStore(file).Best(), *store.Best());
}

} // namespace

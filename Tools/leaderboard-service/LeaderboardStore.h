#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;

// The scores of one table in a SQLite file: one row a name, its best score kept. Safe to call
// from the server's threads.
class LeaderboardStore
{
public:
    struct Entry
    {
        std::string name;
        long long score;
    };

    // Opens or creates the file; throws std::runtime_error naming it when that fails.
    explicit LeaderboardStore(const std::filesystem::path& file);
    ~LeaderboardStore();
    LeaderboardStore(const LeaderboardStore&) = delete;
    LeaderboardStore& operator=(const LeaderboardStore&) = delete;

    // A name added again keeps the higher of its scores.
    void Add(const std::string& name, long long score);
    // Best first; equal scores in the order they were first reached.
    std::vector<Entry> Best(int limit) const;

private:
    sqlite3* db_ = nullptr;
    mutable std::mutex mutex_;
};

#pragma once

#include "Tools/leaderboard-service/LeaderboardStore.h"

#include <memory>
#include <mutex>

// The best entries of a board kept in memory beside it, so reads never reach the store. A
// score's arrival is always the latest, so where it goes follows from the scores alone.
class TopEntries
{
public:
    explicit TopEntries(LeaderboardStore::Snapshot best);
    // Call after the store raised `name` to `score`.
    void Raised(const std::string& name, long long score);
    std::shared_ptr<const LeaderboardStore::Snapshot> Current() const;

private:
    mutable std::mutex mutex_;
    std::shared_ptr<const LeaderboardStore::Snapshot> current_;
};

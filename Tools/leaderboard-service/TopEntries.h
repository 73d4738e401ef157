#pragma once

#include "Tools/leaderboard-service/LeaderboardStore.h"

#include <memory>
#include <mutex>
#include <vector>

// The best entries of a board kept in memory beside it, so reads never reach the store. A
// score's arrival is always the latest, so where it goes follows from the scores alone.
class TopEntries
{
public:
    explicit TopEntries(LeaderboardStore::Snapshot best);
    // Call after the store raised each name to its score, in that order: one new snapshot for
    // them all.
    void Raised(const std::vector<LeaderboardStore::Entry>& raised);
    std::shared_ptr<const LeaderboardStore::Snapshot> Current() const;

private:
    mutable std::mutex mutex_;
    std::shared_ptr<const LeaderboardStore::Snapshot> current_;
};

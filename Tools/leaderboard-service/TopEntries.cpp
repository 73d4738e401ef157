#include "Tools/leaderboard-service/TopEntries.h"

#include <algorithm>

TopEntries::TopEntries(LeaderboardStore::Snapshot best)
    : current_(std::make_shared<const LeaderboardStore::Snapshot>(std::move(best)))
{
}

void TopEntries::Raised(const std::string& name, long long score)
{
    std::lock_guard lock(mutex_);
    const LeaderboardStore::Snapshot& before = *current_;
    // A full board that ends above the score is unchanged: the name was not on it either.
    if (before.size() >= static_cast<std::size_t>(LeaderboardStore::MAX_ENTRIES) && before.back().score >= score)
        return;
    auto next = std::make_shared<LeaderboardStore::Snapshot>();
    next->reserve(before.size() + 1);
    for (const LeaderboardStore::Entry& entry : before)
        if (entry.name != name) next->push_back(entry);
    const auto at = std::upper_bound(next->begin(), next->end(), score,
                                     [](long long value, const LeaderboardStore::Entry& entry) { return value > entry.score; });
    next->insert(at, {name, score});
    if (next->size() > static_cast<std::size_t>(LeaderboardStore::MAX_ENTRIES)) next->pop_back();
    current_ = std::move(next);
}

std::shared_ptr<const LeaderboardStore::Snapshot> TopEntries::Current() const
{
    std::lock_guard lock(mutex_);
    return current_;
}

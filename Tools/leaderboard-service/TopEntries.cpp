/*
 * Publishes the top of the board as an immutable snapshot: Raised edits a copy and swaps it in
 * under the lock, so a reader holding an older result from Current keeps it unchanged.
 */
#include "Tools/leaderboard-service/TopEntries.h"

#include <algorithm>

TopEntries::TopEntries(LeaderboardStore::Snapshot best)
    : current_(std::make_shared<const LeaderboardStore::Snapshot>(std::move(best)))
{
}

void TopEntries::Raised(const std::vector<LeaderboardStore::Entry>& raised)
{
    constexpr auto FULL = static_cast<std::size_t>(LeaderboardStore::MAX_ENTRIES);
    std::lock_guard lock(mutex_);
    std::shared_ptr<LeaderboardStore::Snapshot> next;
    for (const auto& [name, score] : raised)
    {
        const LeaderboardStore::Snapshot& board = next ? *next : *current_;
        // A full board that ends above the score is unchanged: the name was not on it either.
        if (board.size() >= FULL && board.back().score >= score) continue;
        // One copy serves the whole batch, made only once a score gets on the board; later entries
        // then compare against it.
        if (!next) next = std::make_shared<LeaderboardStore::Snapshot>(*current_);
        const auto was = std::find_if(next->begin(), next->end(), [&](const auto& entry) { return entry.name == name; });
        if (was != next->end()) next->erase(was);
        // Scores run high to low and a tie goes behind its equals: 50 into 90, 50, 40 lands before
        // 40.
        const auto at = std::upper_bound(next->begin(), next->end(), score,
                                         [](long long value, const LeaderboardStore::Entry& entry) { return value > entry.score; });
        next->insert(at, {name, score});
        if (next->size() > FULL) next->pop_back();
    }
    if (next) current_ = std::move(next);
}

std::shared_ptr<const LeaderboardStore::Snapshot> TopEntries::Current() const
{
    std::lock_guard lock(mutex_);
    return current_;
}

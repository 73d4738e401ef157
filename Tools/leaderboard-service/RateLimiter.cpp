/*
 * Refills a key's bucket from the time passed since its last use, then takes a token if a whole
 * one is there. No timer runs: generations change inside Take, under the lock of the key's shard.
 */
#include "Tools/leaderboard-service/RateLimiter.h"

#include <algorithm>

// `perSecond` must be above zero. A burst of 10 at 0.5 a second makes a generation of 20 seconds.
RateLimiter::RateLimiter(double perSecond, int burst)
    : perSecond_(perSecond), burst_(burst),
      generation_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(burst / perSecond)))
{
    for (Shard& shard : shards_) shard.started = Clock::now();
}

bool RateLimiter::Take(const std::string& key, Clock::time_point now)
{
    Shard& shard = shards_[std::hash<std::string>()(key) % SHARDS];
    Buckets older, old; // freed once the lock is let go
    std::lock_guard lock(shard.mutex);
    if (now - shard.started >= generation_)
    {
        older.swap(shard.previous);
        // Two generations gone by: what the current one holds is full again too.
        if (now - shard.started >= 2 * generation_)
            old.swap(shard.current);
        else
            shard.previous.swap(shard.current);
        shard.started = now;
    }
    auto it = shard.current.find(key);
    if (it == shard.current.end())
    {
        const auto before = shard.previous.find(key);
        // The bucket moves to the current generation with its tokens and time, so changing
        // generations does not refill it early.
        it = shard.current.emplace(key, before == shard.previous.end() ? Bucket{burst_, now} : before->second).first;
        if (before != shard.previous.end()) shard.previous.erase(before);
    }
    Bucket& bucket = it->second;
    const double seconds = std::chrono::duration<double>(now - bucket.at).count();
    // `now` is read before the lock is taken, so another thread may have stored a later time; the
    // max keeps that from taking tokens away.
    bucket.tokens = std::min(burst_, bucket.tokens + std::max(0.0, seconds) * perSecond_);
    bucket.at = now;
    // Fractions are kept: 0.4 tokens after 2 seconds at 0.5 a second are 1.4, and taking one
    // leaves 0.4.
    if (bucket.tokens < 1) return false;
    bucket.tokens -= 1;
    return true;
}

#include "Tools/leaderboard-service/RateLimiter.h"

#include <algorithm>

RateLimiter::RateLimiter(double perSecond, int burst)
    : perSecond_(perSecond), burst_(burst),
      generation_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(burst / perSecond))),
      started_(Clock::now())
{
}

bool RateLimiter::Take(const std::string& key, Clock::time_point now)
{
    Buckets older, old; // freed once the lock is let go
    std::lock_guard lock(mutex_);
    if (now - started_ >= generation_)
    {
        older.swap(previous_);
        // Two generations gone by: what the current one holds is full again too.
        if (now - started_ >= 2 * generation_)
            old.swap(current_);
        else
            previous_.swap(current_);
        started_ = now;
    }
    auto it = current_.find(key);
    if (it == current_.end())
    {
        const auto old = previous_.find(key);
        it = current_.emplace(key, old == previous_.end() ? Bucket{burst_, now} : old->second).first;
        if (old != previous_.end()) previous_.erase(old);
    }
    Bucket& bucket = it->second;
    const double seconds = std::chrono::duration<double>(now - bucket.at).count();
    bucket.tokens = std::min(burst_, bucket.tokens + std::max(0.0, seconds) * perSecond_);
    bucket.at = now;
    if (bucket.tokens < 1) return false;
    bucket.tokens -= 1;
    return true;
}

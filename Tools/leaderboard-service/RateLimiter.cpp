#include "Tools/leaderboard-service/RateLimiter.h"

#include <algorithm>

RateLimiter::RateLimiter(double perSecond, int burst) : perSecond_(perSecond), burst_(burst)
{
}

double RateLimiter::Refilled(const Bucket& bucket, Clock::time_point now) const
{
    const double seconds = std::chrono::duration<double>(now - bucket.at).count();
    return std::min(burst_, bucket.tokens + seconds * perSecond_);
}

bool RateLimiter::Take(const std::string& key, Clock::time_point now)
{
    std::lock_guard lock(mutex_);
    // Now and then, drop the full buckets: the time one takes to fill bounds the table.
    if (now - swept_ > std::chrono::duration<double>(burst_ / perSecond_))
    {
        std::erase_if(buckets_, [&](const auto& item) { return Refilled(item.second, now) >= burst_; });
        swept_ = now;
    }
    const auto [it, added] = buckets_.try_emplace(key, Bucket{burst_, now});
    Bucket& bucket = it->second;
    bucket.tokens = Refilled(bucket, now);
    bucket.at = now;
    if (bucket.tokens < 1) return false;
    bucket.tokens -= 1;
    return true;
}

#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

// A bucket of `burst` tokens per key, refilled at `perSecond`; a key whose bucket has filled up
// again is forgotten, so the table holds only those who sent lately.
class RateLimiter
{
public:
    using Clock = std::chrono::steady_clock;

    RateLimiter(double perSecond, int burst);
    // Takes a token of `key`'s bucket; false when it is empty.
    bool Take(const std::string& key, Clock::time_point now = Clock::now());

private:
    struct Bucket
    {
        double tokens;
        Clock::time_point at;
    };
    double Refilled(const Bucket& bucket, Clock::time_point now) const;

    double perSecond_;
    double burst_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    Clock::time_point swept_;
};

#pragma once

#include <array>
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

// A bucket of `burst` tokens per key, refilled at `perSecond`. Buckets are kept in two
// generations, each as long as an empty bucket takes to fill: a key not seen for a whole
// generation is full again and is dropped with its generation, so the table holds only those
// who sent lately, and forgetting them costs no walk through it.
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
    using Buckets = std::unordered_map<std::string, Bucket>;

    // Keys are spread over shards, each with a lock of its own, so that adds from many
    // connections seldom wait for one another.
    struct Shard
    {
        std::mutex mutex;
        Buckets current;
        Buckets previous;
        Clock::time_point started;
    };
    static constexpr std::size_t SHARDS = 16;

    double perSecond_;
    double burst_;
    Clock::duration generation_;
    std::array<Shard, SHARDS> shards_;
};

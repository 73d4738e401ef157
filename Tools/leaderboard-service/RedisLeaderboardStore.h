#pragma once

#include "Tools/leaderboard-service/LeaderboardStore.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct redisContext;

// The board in Redis, shared by any number of service processes: one sorted set ranks the
// names (each member the name behind a fixed-width arrival key, so equal scores stand in the
// order they were reached) and a hash beside it maps a name to its member. An add is one
// script, atomic on the server. Reached as redis://HOST:PORT, or through Sentinel as
// sentinel://HOST:PORT[,HOST:PORT...]/NAME, which finds the primary, follows a failover and
// acknowledges an add only once a replica holds it.
class RedisLeaderboardStore : public LeaderboardStore
{
public:
    using Server = std::pair<std::string, int>;
    struct Address
    {
        std::vector<Server> servers; // the primary, or the sentinels
        std::string primaryName;     // empty without Sentinel
        // Null when `text` is neither form.
        static std::optional<Address> Parse(const std::string& text);
    };

    // Throws Unavailable when no primary answers.
    explicit RedisLeaderboardStore(Address address);
    ~RedisLeaderboardStore() override;
    RedisLeaderboardStore(const RedisLeaderboardStore&) = delete;
    RedisLeaderboardStore& operator=(const RedisLeaderboardStore&) = delete;

    void Add(const std::string& name, long long score) override;
    std::shared_ptr<const Snapshot> Best() override;

private:
    class Lease;

    redisContext* Connect();
    Server Primary() const;
    // Runs `work` on a connection to the primary, once more on a fresh one if that breaks or
    // turns out to be a replica (a failover under way).
    template <typename Work>
    auto OnPrimary(Work work);

    Address address_;
    std::mutex mutex_;
    std::vector<redisContext*> idle_;
    Server primary_;
    std::string version_; // the board's version and primary the snapshot was read at
    std::shared_ptr<const Snapshot> snapshot_;
};

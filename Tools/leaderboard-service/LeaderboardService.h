#pragma once

#include "Tools/leaderboard-service/LeaderboardStore.h"
#include "Tools/leaderboard-service/RateLimiter.h"
#include "Tools/leaderboard-service/ServiceSettings.h"

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

// The leaderboard's two requests, both GETs under /lb/:
//   /lb/WRITECODE/add/NAME/SCORE  adds a score (NAME one percent-encoded path segment)
//   /lb/READCODE/json             the table, best first, as {"dreamlo":{"leaderboard":{"entry":[...]}}}
// and generated avatar pictures at /avatars/NAME.png.
class LeaderboardService
{
public:
    struct Reply
    {
        int status;
        std::string body;
        std::string type = "text/plain; charset=utf-8";
    };

    LeaderboardService(LeaderboardStore& store, std::string writeCode, std::string readCode,
                       const ServiceSettings& settings = {});

    // The reply to one request target, the raw path as it came (query ignored), from `client`
    // (an address: adds are counted against it).
    Reply Answer(std::string_view target, const std::string& client) const;

private:
    Reply Add(std::string_view code, std::string_view name, std::string_view score, const std::string& client) const;
    Reply Table(std::string_view code) const;

    LeaderboardStore& store_;
    std::string writeCode_;
    std::string readCode_;
    long long maxScore_;
    mutable RateLimiter perClient_;
    mutable RateLimiter perName_;
    // The last table's reply and the snapshot it was made from: reads between two writes share it.
    mutable std::mutex tableMutex_;
    mutable std::shared_ptr<const LeaderboardStore::Snapshot> tableOf_;
    mutable std::shared_ptr<const std::string> table_;
};

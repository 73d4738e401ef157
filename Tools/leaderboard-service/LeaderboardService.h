#pragma once

#include "Tools/leaderboard-service/LeaderboardStore.h"

#include <string>
#include <string_view>

namespace httplib
{
class Server;
}

// The leaderboard's two requests, both GETs under /lb/:
//   /lb/WRITECODE/add/NAME/SCORE  adds a score (NAME one percent-encoded path segment)
//   /lb/READCODE/json             the table, best first, as {"dreamlo":{"leaderboard":{"entry":[...]}}}
// and generated avatar pictures at /avatars/NAME.png.
class LeaderboardService
{
public:
    static constexpr int MAX_NAME_LENGTH = 32; // characters
    static constexpr long long MAX_SCORE = 1000000000;
    static constexpr int MAX_ENTRIES = 1000;

    struct Reply
    {
        int status;
        std::string body;
        std::string type = "text/plain; charset=utf-8";
    };

    LeaderboardService(LeaderboardStore& store, std::string writeCode, std::string readCode);

    // The reply to one request target, the raw path as it came (query ignored).
    Reply Answer(std::string_view target) const;
    // Answers every request: GETs through Answer(), anything else refused.
    void Mount(httplib::Server& server) const;

private:
    Reply Add(std::string_view code, std::string_view name, std::string_view score) const;
    Reply Table(std::string_view code) const;

    LeaderboardStore& store_;
    std::string writeCode_;
    std::string readCode_;
};

#pragma once

#include "Tools/leaderboard-service/ServiceSettings.h"

#include <cstddef>
#include <string>
#include <string_view>

// The request line and headers of one HTTP/1.x request, as much of them as the service uses.
struct HttpHead
{
    std::string method;
    std::string target;
    bool keepAlive = true;
    std::size_t contentLength = 0;
    std::string forwardedFor; // the last X-Forwarded-For header, as sent

    // Parses `head` (up to, not including, the blank line that ends it) within the limits of
    // `settings`: 0 when it is one, else the status that refuses it.
    int Parse(std::string_view head, const ServiceSettings& settings);
};

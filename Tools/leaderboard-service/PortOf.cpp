/*
 * Finds the port by position, taking a colon for the port's only when it comes before the path's
 * first slash.
 */
#include "Tools/leaderboard-service/PortOf.h"

#include <charconv>

int PortOf(std::string_view url)
{
    std::size_t host = url.find("://") + 3;
    if (url.substr(host, 1) == "[") host = url.find(']', host);
    const std::size_t colon = url.find(':', host);
    const std::size_t slash = url.find('/', host);
    int port = url.starts_with("https:") ? 443 : 80;
    // from_chars leaves the default in place when no number follows the colon.
    if (colon != std::string_view::npos && colon < slash) std::from_chars(url.data() + colon + 1, url.data() + std::min(slash, url.size()), port);
    return port;
}

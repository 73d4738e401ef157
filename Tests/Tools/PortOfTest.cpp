/*
 * Checks that the port is the one written after the host, or 80 for http and 443 for https without
 * one, whatever colons stand in IPv6 brackets or the path.
 */
#include "Tools/leaderboard-service/PortOf.h"

#include <gtest/gtest.h>

namespace
{

TEST(PortOfTest, ReadsThePortAfterTheHostBracketsIncluded)
{
    const std::pair<const char*, int> cases[] = {
        {"http://127.0.0.1:47017/lb/", 47017}, {"http://[::1]:47017/lb/", 47017},
        {"http://[2001:db8::7]:8080/lb/", 8080}, {"http://[::1]/lb/", 80},
        {"http://leaderboard.example/lb/", 80}, {"https://leaderboard.example/lb/", 443},
        {"http://leaderboard.example:9000/a:b/lb/", 9000},
    };
    for (const auto& [url, port] : cases) EXPECT_EQ(PortOf(url), port) << url;
}

} // namespace

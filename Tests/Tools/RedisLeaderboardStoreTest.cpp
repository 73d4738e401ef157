/*
 * Covers how a store address is parsed and how stores on one Redis server behave together. Parse
 * results are compared field by field, then two stores built from one address take turns adding,
 * and the board is read back through either of them.
 */
#include "Tests/Support/LocalRedis.h"
#include "Tools/leaderboard-service/RedisLeaderboardStore.h"

#include <gtest/gtest.h>

namespace
{

using Address = RedisLeaderboardStore::Address;

TEST(RedisLeaderboardStoreTest, ReadsAPrimaryOrItsSentinelsFromTheStoreAddress)
{
    const auto one = Address::Parse("redis://10.0.0.5:6380");
    ASSERT_TRUE(one);
    EXPECT_EQ(one->servers, (std::vector<RedisLeaderboardStore::Server>{{"10.0.0.5", 6380}}));
    EXPECT_EQ(one->primaryName, "");
    const auto watched = Address::Parse("sentinel://127.0.0.1:26379,[::1]:26380,sentinel.example:26381/board");
    ASSERT_TRUE(watched);
    EXPECT_EQ(watched->servers, (std::vector<RedisLeaderboardStore::Server>{
                                    {"127.0.0.1", 26379}, {"::1", 26380}, {"sentinel.example", 26381}}));
    EXPECT_EQ(watched->primaryName, "board");
    // Refused in turn: no host, no port, port zero, a port that is no number, another scheme, a
    // sentinel address without a board name, an empty name, an empty entry in the list, and no
    // server.
    for (const char* bad : {"redis://", "redis://host", "redis://host:0", "redis://host:x", "http://host:1",
                            "sentinel://host:1", "sentinel://host:1/", "sentinel://host:1,/board", "sentinel:///board"})
        EXPECT_FALSE(Address::Parse(bad)) << bad;
}

// Two service processes on one server are one board: each sees the other's adds, best first,
// equal scores in the order they were reached whoever took them.
TEST(RedisLeaderboardStoreTest, StoresOnOneServerShareOneBoard)
{
    const LocalRedis redis;
    const Address address = *Address::Parse("redis://127.0.0.1:" + std::to_string(redis.Port()));
    RedisLeaderboardStore first(address);
    RedisLeaderboardStore second(address);
    first.Add("Ann", 120);
    second.Add("Bob", 300);
    first.Add("Cy", 120);
    // Ann's 50 is under the 120 she holds, so she keeps 120 and her place ahead of Cy, who reached
    // 120 later.
    second.Add("Ann", 50);
    const auto seen = first.Best();
    EXPECT_EQ(*seen, (LeaderboardStore::Snapshot{{"Bob", 300}, {"Ann", 120}, {"Cy", 120}}));
    EXPECT_EQ(first.Best(), seen); // unchanged: the same snapshot
    second.Add("Cy", 121);
    EXPECT_EQ(*first.Best(), (LeaderboardStore::Snapshot{{"Bob", 300}, {"Cy", 121}, {"Ann", 120}}));
    EXPECT_EQ(*second.Best(), *first.Best());
}

} // namespace

#include "Tools/leaderboard-service/RateLimiter.h"

#include <gtest/gtest.h>

namespace
{

using namespace std::chrono_literals;

TEST(RateLimiterTest, ABurstThenTheRateForEachKeyAndAFullBucketAfterAQuietSpell)
{
    RateLimiter limiter(2, 3); // 3 at once, then 2 a second
    const auto t = RateLimiter::Clock::now();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.Take("a", t));
    EXPECT_FALSE(limiter.Take("a", t));
    EXPECT_TRUE(limiter.Take("b", t)); // a bucket of its own
    EXPECT_TRUE(limiter.Take("a", t + 500ms));
    EXPECT_FALSE(limiter.Take("a", t + 500ms));
    // Across generations (1.5 s each here) the bucket carries on where it was...
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(limiter.Take("a", t + 1600ms));
    EXPECT_FALSE(limiter.Take("a", t + 1600ms));
    // ...and after a long quiet spell it is full again, whether it was forgotten or not.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.Take("a", t + 10s));
    EXPECT_FALSE(limiter.Take("a", t + 10s));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.Take("b", t + 11s));
}

} // namespace

/*
 * Checks the seeded random source and the log, both of which keep state shared by the whole
 * program. The random tests therefore seed before they compare sequences, and the log tests clear
 * the lines and set the echo before they count or capture anything.
 */
#include "Engine/Log.h"
#include "Engine/Random.h"

#include <gtest/gtest.h>
#include <set>

using namespace Engine;

TEST(Random, SeededSourceReplaysAndStaysInRange)
{
    Random::Seed(42);
    std::vector<float> first;
    for (int i = 0; i < 5; ++i)
        first.push_back(Random::Value());
    // The same seed must bring back the same floats bit for bit, hence no tolerance.
    Random::Seed(42);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Random::Value(), first[static_cast<std::size_t>(i)]);

    // Collects the values drawn from 0 to 5. In 2000 draws a missing one is as good as impossible
    // unless the range is wrong.
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i)
    {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const int n = Random::Range(6);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 6);
        seen.insert(n);
        const float f = Random::Range(0.0f, 0.7f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 0.7f);
        // Integer ranges leave out their upper end, here giving -3 to 2, while the float range
        // above may reach it.
        const int m = Random::Range(-3, 3);
        ASSERT_GE(m, -3);
        ASSERT_LT(m, 3);
    }
    EXPECT_EQ(seen.size(), 6u);
    // An empty range gives its lower end.
    EXPECT_EQ(Random::Range(0), 0);
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(Random, WideRangeDrawsAsRangeBelowTwoToTheThirtyTwoAndReachesPastIt)
{
    // Routes picked from small counts replay as they did when picks went through Range(int).
    for (int n : {1, 7, 1000, 2147483647})
    {
        Random::Seed(9);
        std::vector<int> narrow;
        for (int i = 0; i < 50; ++i)
            narrow.push_back(Random::Range(n));
        // Seeding again puts both functions at the same point, so WideRange must use up the source
        // just as Range does to stay in step for 50 draws.
        Random::Seed(9);
        for (int i = 0; i < 50; ++i)
            ASSERT_EQ(Random::WideRange(static_cast<Random::Wide>(n)),
                      static_cast<Random::Wide>(narrow[static_cast<std::size_t>(i)]));
    }
    // A full 10 x 10 board has 41044208702632496804 routes.
    const Random::Wide count = Random::Wide{4104420870263249680ull} * 10 + 4;
    // The count is above 2^64, about 1.8e19, and over half of its range lies past that, so 200
    // picks can hardly all stay below.
    bool pastSixtyFourBits = false;
    for (int i = 0; i < 200; ++i)
    {
        const Random::Wide pick = Random::WideRange(count);
        ASSERT_LT(pick, count);
        pastSixtyFourBits = pastSixtyFourBits || pick > Random::Wide{UINT64_MAX};
    }
    EXPECT_TRUE(pastSixtyFourBits);
    EXPECT_EQ(Random::WideRange(0), Random::Wide{0});
    // Even the largest bound is itself never drawn.
    EXPECT_LT(Random::WideRange(~Random::Wide{0}), ~Random::Wide{0});
}

TEST(Log, KeepsEveryLineWithItsLevel)
{
    Log::SetEcho(false);
    Log::Clear();
    Log::Info("[Store Module] Not enough tabs in store page ui");
    Log::Warning("careful");
    Log::Error("Cloud with hash 7 isn't registered!");
    const auto lines = Log::Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "[Store Module] Not enough tabs in store page ui");
    EXPECT_EQ(lines[2].level, LogLevel::Error);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
    EXPECT_TRUE(Log::Contains("hash 7"));
    Log::Clear();
    EXPECT_TRUE(Log::Lines().empty());
}

// The terminal gets warnings and errors; the debug (info) lines only when asked for, while the
// log keeps all of them either way.
TEST(Log, EchoesDebugLinesOnlyWhenVerbose)
{
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the page's stderr is the console, which cannot be captured";
#endif
    struct Case
    {
        bool echo, verbose;
        const char* terminal;
    };
    // Info lines are echoed without a prefix, and with echo off verbose changes nothing.
    const Case cases[] = {
        {true, false, "warning: careful\nerror: broken\n"},
        {true, true, "tavlo keyword = Ann\nwarning: careful\nerror: broken\n"},
        {false, true, ""},
    };
    for (const Case& c : cases)
    {
        // Without this the count of 3 below would include the previous case's lines.
        Log::Clear();
        Log::SetEcho(c.echo);
        Log::SetVerbose(c.verbose);
        testing::internal::CaptureStderr();
        Log::Info("tavlo keyword = Ann");
        Log::Warning("careful");
        Log::Error("broken");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.terminal) << c.echo << c.verbose;
        EXPECT_EQ(Log::Lines().size(), 3u);
    }
    // Puts the shared settings back to quiet for whatever test runs next.
    Log::SetVerbose(false);
    Log::SetEcho(false);
    Log::Clear();
}

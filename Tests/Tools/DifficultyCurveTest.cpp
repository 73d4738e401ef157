/*
 * Checks two difficulty measures, a rank correlation with position and the longest climb, on short
 * lists of swipe counts.
 */
#include "Tools/level-tool/DifficultyCurve.h"

#include <gtest/gtest.h>

namespace
{

TEST(DifficultyCurve, RanksTiesByTheirMeanAndCountsClimbsBetweenBreathers)
{
    struct Case
    {
        std::vector<int> swipes;
        double rankCorrelation;
        int longestClimb;
    };
    // A drop counts in no climb: in the last list 2 ends one and 4, 5, 6 make 3. Ties share a mean
    // rank: 1, 2, 2, 3 rank 1, 2.5, 2.5, 4.
    const Case cases[] = {
        {{}, 0.0, 0},
        {{5}, 0.0, 1},
        {{1, 2, 3, 4}, 1.0, 4},
        {{4, 3, 2, 1}, -1.0, 1},
        {{3, 3, 3}, 0.0, 3},               // flat: no breather, no correlation
        {{1, 2, 2, 3}, 0.9487, 4},         // a tie is no breather
        {{1, 3, 2, 4, 5, 6, 2, 7}, 0.6707, 3},
    };
    for (const Case& c : cases)
    {
        const LevelTool::DifficultyCurve curve = LevelTool::MeasureCurve(c.swipes);
        EXPECT_NEAR(curve.rankCorrelation, c.rankCorrelation, 1e-4) << ::testing::PrintToString(c.swipes);
        EXPECT_EQ(curve.longestClimb, c.longestClimb) << ::testing::PrintToString(c.swipes);
    }
}

} // namespace

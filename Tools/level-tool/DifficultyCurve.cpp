/*
 * Walks the run once for its longest climb, then has Ranks turn both the places and the swipe
 * counts into ranks and correlates the two lists.
 */
#include "Tools/level-tool/DifficultyCurve.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace LevelTool
{

namespace
{

// Ranks start at 1, and equal values share the mean of the ranks they cover: {3, 5, 3} sorts as 0,
// 2, 1, so both 3s get (0 + 2 - 1) / 2 + 1 = 1.5 and the 5 gets 3.
std::vector<double> Ranks(const std::vector<int>& values)
{
    std::vector<std::size_t> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    std::vector<double> ranks(values.size());
    for (std::size_t i = 0; i < order.size();)
    {
        std::size_t j = i;
        while (j < order.size() && values[order[j]] == values[order[i]])
            ++j;
        for (std::size_t k = i; k < j; ++k)
            ranks[order[k]] = (static_cast<double>(i + j - 1)) / 2.0 + 1.0;
        i = j;
    }
    return ranks;
}

} // namespace

DifficultyCurve MeasureCurve(const std::vector<int>& fewestSwipes)
{
    DifficultyCurve curve;
    const std::size_t n = fewestSwipes.size();
    int climb = 0;
    for (std::size_t i = 0; i < n; ++i)
    {
        // A breather resets the climb to 0, so it is not counted itself, while an equal count
        // climbs on: {4, 6, 6, 5, 7} goes 1, 2, 3, 0, 1.
        climb = i > 0 && fewestSwipes[i] < fewestSwipes[i - 1] ? 0 : climb + 1;
        curve.longestClimb = std::max(curve.longestClimb, climb);
    }
    if (n < 2) return curve;

    std::vector<int> places(n);
    std::iota(places.begin(), places.end(), 0);
    const std::vector<double> x = Ranks(places), y = Ranks(fewestSwipes);
    const double mean = (static_cast<double>(n) + 1.0) / 2.0; // ranks always average this
    double xy = 0, xx = 0, yy = 0;
    for (std::size_t i = 0; i < n; ++i)
    {
        xy += (x[i] - mean) * (y[i] - mean);
        xx += (x[i] - mean) * (x[i] - mean);
        yy += (y[i] - mean) * (y[i] - mean);
    }
    // In a flat run each rank equals the mean, so yy is 0 and must not be divided by.
    curve.rankCorrelation = yy > 0 ? xy / std::sqrt(xx * yy) : 0.0;
    return curve;
}

} // namespace LevelTool

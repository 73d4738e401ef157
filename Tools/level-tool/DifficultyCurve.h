#pragma once

#include <vector>

namespace LevelTool
{

// How a run of levels climbs, from the fewest swipes of each in play order.
struct DifficultyCurve
{
    // Spearman's rank correlation of the fewest swipes with the level's place, ties ranked
    // by their mean; 0 for fewer than two levels or a flat run.
    double rankCorrelation = 0.0;
    // The most levels in a row with no breather: a breather needs fewer swipes than the
    // level before it.
    int longestClimb = 0;
};

DifficultyCurve MeasureCurve(const std::vector<int>& fewestSwipes);

} // namespace LevelTool

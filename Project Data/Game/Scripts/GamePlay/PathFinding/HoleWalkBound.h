#pragma once

#include "Project Data/Game/Scripts/GamePlay/PathFinding/MoveBoard.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/PackedSet.h"

#include <array>
#include <functional>
#include <vector>

namespace Pomora::Orevane
{

// A lower bound on the swipes an arrangement still needs, from the walk the hole must take.
//
// Every swipe moves the hole one cell, across the board or along it, so the swipes left are
// the hole's steps across plus its steps along. A tile enters only the cell the hole leaves,
// so the hole has to stand on every cell of the finished route that holds no rail tile now (a
// gap), and step off the last of them once more. Across, it must get from where it stands to
// the gaps furthest left and right; along, to the furthest up and down. The route is free, so
// each end takes the route that reaches the least far towards it.
class HoleWalkBound
{
public:
    // Given a cost per grid cell, the least over the routes of the largest cost on the route;
    // MoveHeuristic::UNSOLVABLE when every route meets a cell of that cost.
    using Costliest = std::function<int(const std::vector<int>& cost)>;

    explicit HoleWalkBound(const MoveBoard& board);

    // For an arrangement that is not solved; MoveHeuristic::UNSOLVABLE when no route can be
    // filled. Where the bound is no more than `beat`, some value no more than `beat`, found
    // with less searching.
    int Bound(const MoveBoard::Word* arrangement, const Costliest& costliest, int beat = 0) const;

private:
    // How far towards one side the gaps of every route reach at the least: the highest line
    // across (side 0), the lowest counted from the far edge (1), the same along (2, 3). Kept per
    // rails mask, the hole's cell taken for a gap (it lies between the ends whatever they are).
    using Reach = std::array<int, 4>;
    int Measure(const MoveBoard::Word* arrangement, int side, const Costliest& costliest) const;

    const MoveBoard& board;
    int width = 0;
    int depth = 0;
    std::vector<int> mobile; // grid cell to mobile cell, or NOWHERE
    std::vector<int> fixed;  // per grid cell that is not mobile: 0 where a route may run
    mutable std::vector<int> weight;
    mutable PackedSet masks;
    mutable std::vector<Reach> reaches;
};

} // namespace Pomora::Orevane

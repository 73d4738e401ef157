#include "Project Data/Game/Scripts/GamePlay/PathFinding/HoleWalkBound.h"

#include "Project Data/Game/Scripts/GamePlay/PathFinding/MoveHeuristic.h"

#include <algorithm>

namespace Pomora::Orevane
{

namespace
{

constexpr int UNSOLVABLE = MoveHeuristic::UNSOLVABLE;
constexpr int UNKNOWN = -2;

} // namespace

HoleWalkBound::HoleWalkBound(const MoveBoard& board)
    : board(board), width(board.Width()), depth(board.Depth()), masks(board.RailWords())
{
    const PlayingField& field = board.Fixed();
    for (int x = 0; x < width; ++x)
        for (int z = 0; z < depth; ++z)
        {
            const PlayingField::Cell& cell = *field(x, z);
            mobile.push_back(board.CellAt({x, z}));
            fixed.push_back(cell.IsMine() || cell.Type() == CellType::Rails ? 0 : UNSOLVABLE);
        }
    weight.assign(mobile.size(), UNSOLVABLE);
}

int HoleWalkBound::Bound(const MoveBoard::Word* arrangement, const Costliest& costliest, int beat) const
{
    if (!board.HasHole()) return 0;
    // The hole wanders over many arrangements of the same rails.
    const auto [index, added] = masks.Add(arrangement);
    if (added) reaches.push_back({UNKNOWN, UNKNOWN, UNKNOWN, UNKNOWN});
    const glm::ivec2 hole = board.Position(board.Hole(arrangement));
    for (;;)
    {
        Reach& reach = reaches[index];
        int swipes = 1; // off the last gap
        int unknown = -1, widest = -1;
        for (int axis = 0; axis < 2; ++axis)
        {
            const int from = axis == 0 ? hole.x : hole.y;
            const int last = (axis == 0 ? width : depth) - 1;
            std::array<int, 2> ways{};
            for (int end = 0; end < 2; ++end)
            {
                const int side = axis * 2 + end;
                int far = reach[static_cast<std::size_t>(side)];
                if (far >= UNSOLVABLE) return UNSOLVABLE;
                // An end not measured yet is taken as far as the board goes: the most it adds.
                const bool measured = far != UNKNOWN;
                if (!measured) far = last;
                // Steps beyond the hole's line towards this end.
                const int way = std::max(0, far - (end == 0 ? from : last - from));
                ways[static_cast<std::size_t>(end)] = way;
                // The end that could add the most is measured first.
                if (!measured && way > widest)
                {
                    unknown = side;
                    widest = way;
                }
            }
            // Covering both ends: the way to each, and back across the nearer one.
            swipes += ways[0] + ways[1] + std::min(ways[0], ways[1]);
        }
        if (unknown < 0 || swipes <= beat) return std::min(UNSOLVABLE, swipes);
        reach[static_cast<std::size_t>(unknown)] = Measure(arrangement, unknown, costliest);
    }
}

int HoleWalkBound::Measure(const MoveBoard::Word* arrangement, int side, const Costliest& costliest) const
{
    const int last = (side < 2 ? width : depth) - 1;
    for (std::size_t at = 0; at < weight.size(); ++at)
    {
        const int line = static_cast<int>(side < 2 ? at / depth : at % depth);
        weight[at] = mobile[at] == MoveBoard::NOWHERE          ? fixed[at]
                     : MoveBoard::Rail(arrangement, mobile[at]) ? 0
                     : side % 2 == 0                            ? line + 1
                                                                : last - line + 1;
    }
    const int worst = costliest(weight);
    return worst >= UNSOLVABLE ? UNSOLVABLE : worst - 1;
}

} // namespace Pomora::Orevane

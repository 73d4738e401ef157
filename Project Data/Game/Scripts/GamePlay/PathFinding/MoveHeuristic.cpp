#include "Project Data/Game/Scripts/GamePlay/PathFinding/MoveHeuristic.h"

#include <algorithm>
#include <bit>

namespace Pomora::Orevane
{

namespace
{

// The carrying tables grow with the cube of the mobile cells: 3 MB each on the largest board.
constexpr int CARRIED_CELLS = MAX_BOARD_SIDE * MAX_BOARD_SIDE;
// Marks a pair that was not reached in the byte table, which leaves 0 to 254 for real counts.
constexpr std::uint8_t FAR = 255;

} // namespace

MoveHeuristic::MoveHeuristic(const Level& level, const MoveBoard& board)
    : board(board), walk(board), width(board.Width()), depth(board.Depth())
{
    const PlayingField& field = board.Fixed();
    const auto cells = static_cast<std::size_t>(width) * depth;
    kinds.assign(cells, Kind::Blocked);
    mobile.assign(cells, MoveBoard::NOWHERE);
    tunnel.assign(cells, MoveBoard::NOWHERE);
    half.assign(cells, 0);
    std::vector<int> mines;
    auto inside = [&](glm::ivec2 c) { return c.x >= 0 && c.y >= 0 && c.x < width && c.y < depth; };
    for (int x = 0; x < width; ++x)
        for (int z = 0; z < depth; ++z)
        {
            const int at = Grid({x, z});
            const PlayingField::Cell& cell = *field(x, z);
            mobile[at] = board.CellAt({x, z});
            half[at] = static_cast<char>(depth >= width ? z >= depth / 2 : x >= width / 2);
            if (mobile[at] != MoveBoard::NOWHERE)
            {
                kinds[at] = Kind::Mobile;
                // A hole with a gold bar or a mine carries it around: no bound holds then.
                if (cell.IsMine() || cell.HasGoldBar()) enabled = false;
            }
            else if (cell.IsMine())
            {
                kinds[at] = Kind::Tunnel;
                mines.push_back(at);
            }
            else if (cell.Type() == CellType::Rails)
                kinds[at] = Kind::Rail;
            if (cell.HasGoldBar() && glm::ivec2(x, z) != level.start && glm::ivec2(x, z) != level.finish)
                golds.push_back(at);
        }
    // The tunnel joins its mouths; more than two would be more mouths of it, never fewer ways.
    for (std::size_t i = 1; i < mines.size(); ++i)
    {
        tunnel[mines[i]] = mines[0];
        if (tunnel[mines[0]] == MoveBoard::NOWHERE) tunnel[mines[0]] = mines[i];
    }
    if (mines.size() > 2 || !inside(level.start) || !inside(level.finish) || board.Cells() > CARRIED_CELLS)
        enabled = false;
    if (!enabled) return;
    finish = Grid(level.finish);
    start = Grid(level.start);
    weight.assign(cells, 0);
    flooded.assign(cells, 0);
    ends.assign(cells, 0);
    for (int gold : golds)
        ends[gold] = 1;
    ends[start] = 1;
    endCount = static_cast<int>(std::count(ends.begin(), ends.end(), 1));

    std::vector<char> counted(static_cast<std::size_t>(board.Cells()), 1);
    carry = Carry(counted);
    for (int side = 0; side < 2; ++side)
    {
        for (std::size_t at = 0; at < cells; ++at)
            if (mobile[at] != MoveBoard::NOWHERE) counted[mobile[at]] = half[at] == side;
        halves[side] = Carry(counted);
    }
}

MoveHeuristic::Table MoveHeuristic::Carry(const std::vector<char>& counted) const
{
    // From every pair of tile and hole with the tile on the target, backwards: a swipe undoes
    // itself, so each pair one swipe away reaches this one by the swipe that sends the hole
    // here, which costs one where this cell is counted. Costs of 0 and 1: a list per cost.
    const int cells = board.Cells();
    const auto pairs = static_cast<std::size_t>(cells) * cells;
    Table table(pairs * cells, FAR);
    std::vector<std::uint8_t> swipes(pairs);
    std::vector<int> now, later;
    // A half's own targets are the only ones its bound reads.
    for (int target = 0; target < cells; ++target)
    {
        if (!counted[target]) continue;
        std::fill(swipes.begin(), swipes.end(), FAR);
        now.clear();
        for (int hole = 0; hole < cells; ++hole)
            if (hole != target)
            {
                swipes[target * cells + hole] = 0;
                now.push_back(target * cells + hole);
            }
        for (int cost = 0; !now.empty(); ++cost)
        {
            later.clear();
            for (std::size_t head = 0; head < now.size(); ++head)
            {
                const int pair = now[head];
                if (swipes[pair] != cost) continue; // reached more cheaply since
                const int tile = pair / cells, hole = pair % cells;
                const int through = cost + counted[hole];
                if (through >= FAR) continue;
                for (int next : board.Neighbours(hole))
                {
                    if (next == MoveBoard::NOWHERE) continue;
                    const int movedTile = next == tile ? hole : tile;
                    std::uint8_t& known = swipes[movedTile * cells + next];
                    if (known <= through) continue;
                    known = static_cast<std::uint8_t>(through);
                    (through == cost ? now : later).push_back(movedTile * cells + next);
                }
            }
            now.swap(later);
        }
        for (int tile = 0; tile < cells; ++tile)
            for (int hole = 0; hole < cells; ++hole)
                table[(static_cast<std::size_t>(hole) * cells + tile) * cells + target] = swipes[tile * cells + hole];
    }
    return table;
}

void MoveHeuristic::Buckets::Push(int key, int node)
{
    if (static_cast<std::size_t>(key) >= lists.size()) lists.resize(static_cast<std::size_t>(key) + 1);
    lists[static_cast<std::size_t>(key)].push_back(node);
    ++pending;
}

bool MoveHeuristic::Buckets::Pop(int& key, int& node)
{
    // The position moves only forward while nodes are pending, so a key pushed during a search
    // must not be below the one last popped. Costs of zero or more ensure this.
    for (; pending > 0; ++at)
    {
        std::vector<int>& list = lists[static_cast<std::size_t>(at)];
        if (list.empty()) continue;
        key = at;
        node = list.back();
        list.pop_back();
        --pending;
        return true;
    }
    // The position rewinds only when nothing is pending, so a search has to pop until it gets
    // false before the next one may begin.
    at = 0;
    return false;
}

void MoveHeuristic::Buckets::Clear()
{
    // Nothing waits below the key last taken.
    for (std::size_t key = static_cast<std::size_t>(at); key < lists.size(); ++key)
        lists[key].clear();
    pending = 0;
    at = 0;
}

int MoveHeuristic::RailsBound(const MoveBoard::Word* arrangement) const
{
    if (!enabled) return 0;
    // 0 where a rail lies for good or now, 1 on a cell still to fill.
    for (std::size_t at = 0; at < kinds.size(); ++at)
        weight[at] = kinds[at] == Kind::Blocked                                             ? UNSOLVABLE
                     : kinds[at] == Kind::Mobile && !MoveBoard::Rail(arrangement, mobile[at]) ? 1
                                                                                            : 0;
    return std::min(1, Costliest(weight));
}

int MoveHeuristic::Bound(const MoveBoard::Word* arrangement, int railsBound) const
{
    if (!enabled || railsBound >= UNSOLVABLE) return railsBound;
    const int hole = board.Hole(arrangement);
    const int whole = Bottleneck(Nearest(carry, hole, arrangement), [](int) { return true; });
    if (whole >= UNSOLVABLE) return UNSOLVABLE;
    int split = 0;
    for (int side = 0; side < 2; ++side)
        split += Bottleneck(Nearest(halves[side], hole, arrangement), [&](int at) { return half[at] == side; });
    const int bound = std::max({railsBound, whole, split});
    return std::max(bound, WalkBound(arrangement, bound));
}

int MoveHeuristic::WalkBound(const MoveBoard::Word* arrangement, int beat) const
{
    return walk.Bound(arrangement, [this](const std::vector<int>& cost) { return Costliest(cost); }, beat);
}

MoveHeuristic::Fills MoveHeuristic::Nearest(const Table& table, int hole, const MoveBoard::Word* arrangement) const
{
    // The rows of every rail tile, least by least: a local array, which the rows cannot alias,
    // so the loop runs on whole vectors. A rail's own cell is 0 in its row.
    Fills fills;
    std::fill(fills.begin(), fills.end(), FAR);
    const int cells = board.Cells();
    for (int word = 0; word < board.RailWords(); ++word)
        for (MoveBoard::Word rails = arrangement[word]; rails != 0; rails &= rails - 1)
        {
            const std::uint8_t* swipes = Row(table, hole, word * 64 + std::countr_zero(rails));
            for (int target = 0; target < cells; ++target)
            {
                const std::uint8_t known = fills[target], more = swipes[target];
                fills[target] = more < known ? more : known;
            }
        }
    return fills;
}

template <class Inside> int MoveHeuristic::Bottleneck(const Fills& fills, Inside inside) const
{
    for (std::size_t at = 0; at < kinds.size(); ++at)
        weight[at] = kinds[at] == Kind::Blocked                     ? UNSOLVABLE
                     : kinds[at] != Kind::Mobile || !inside(at)      ? 0
                     : fills[static_cast<std::size_t>(mobile[at])] == FAR ? UNSOLVABLE
                                                                    : fills[static_cast<std::size_t>(mobile[at])];
    return Costliest(weight);
}

int MoveHeuristic::Costliest(const std::vector<int>& cost) const
{
    // The route's costliest cell at its cheapest: a flood from the finish over the cells no
    // costlier than a level, the level raised to the cheapest cell met beyond it whenever the
    // flood stops, until it holds every stationary cell; the level then is the answer.
    std::fill(flooded.begin(), flooded.end(), 0);
    int level = cost[finish];
    if (level >= UNSOLVABLE) return UNSOLVABLE;
    queue.assign(1, finish);
    flooded[finish] = 1;
    for (std::size_t head = 0, left = static_cast<std::size_t>(endCount);;)
    {
        for (; head < queue.size(); ++head)
        {
            const int at = queue[head];
            if (ends[at] && --left == 0)
            {
                buckets.Clear();
                return level;
            }
            Around(at,
                   [&](int next)
                   {
                       if (flooded[next] || cost[next] >= UNSOLVABLE) return;
                       flooded[next] = 1;
                       if (cost[next] <= level)
                           queue.push_back(next);
                       else
                           buckets.Push(cost[next], next);
                   });
        }
        int next = 0;
        if (!buckets.Pop(level, next)) return UNSOLVABLE;
        queue.push_back(next);
    }
}

} // namespace Pomora::Orevane

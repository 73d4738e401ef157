#include "Project Data/Game/Scripts/GamePlay/PathFinding/MoveHeuristic.h"


#include <algorithm>

namespace Pomora::Orevane
{

namespace
{

// Past this many gold bars the order they are taken in is not searched.
constexpr int ORDERED_GOLDS = 6;
// The carrying table grows with the cube of the mobile cells: 3 MB on the largest board.
constexpr int CARRIED_CELLS = MAX_BOARD_SIDE * MAX_BOARD_SIDE;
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
    weight.assign(cells, 0);
    std::vector<int> mines;
    auto inside = [&](glm::ivec2 c) { return c.x >= 0 && c.y >= 0 && c.x < width && c.y < depth; };
    for (int x = 0; x < width; ++x)
        for (int z = 0; z < depth; ++z)
        {
            const int at = Grid({x, z});
            const PlayingField::Cell& cell = *field(x, z);
            mobile[at] = board.CellAt({x, z});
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
    if (mines.size() > 2 || !inside(level.start) || !inside(level.finish)) enabled = false;
    finish = inside(level.finish) ? Grid(level.finish) : 0;
    start = inside(level.start) ? Grid(level.start) : 0;
    near.assign(static_cast<std::size_t>(board.Cells()), 0);
    costs.assign(golds.size() + 1, std::vector<int>(cells, UNSOLVABLE));
    ends.assign(cells, 0);
    for (int gold : golds)
        ends[gold] = 1;
    if (!ends.empty()) ends[start] = 1;
    endCount = static_cast<int>(std::count(ends.begin(), ends.end(), 1));
    if (enabled && board.Cells() <= CARRIED_CELLS) Carry();
}

void MoveHeuristic::Carry()
{
    // Breadth first over (tile, hole) from every pair with the tile on the target; a swipe
    // undoes itself, so the distances there are the distances back.
    const int cells = board.Cells();
    carry.assign(static_cast<std::size_t>(cells) * cells * cells, FAR);
    for (int target = 0; target < cells; ++target)
    {
        queue.clear();
        for (int hole = 0; hole < cells; ++hole)
            if (hole != target)
            {
                Carried(target, target, hole) = 0;
                queue.push_back(target * cells + hole);
            }
        for (std::size_t head = 0; head < queue.size(); ++head)
        {
            const int tile = queue[head] / cells, hole = queue[head] % cells;
            const int swipes = Carried(target, tile, hole) + 1;
            if (swipes >= FAR) continue;
            for (int next : board.Neighbours(hole))
            {
                if (next == MoveBoard::NOWHERE) continue;
                const int movedTile = next == tile ? hole : tile;
                std::uint8_t& known = Carried(target, movedTile, next);
                if (known != FAR) continue;
                known = static_cast<std::uint8_t>(swipes);
                queue.push_back(movedTile * cells + next);
            }
        }
    }
}

void MoveHeuristic::Buckets::Push(int key, int node)
{
    if (static_cast<std::size_t>(key) >= lists.size()) lists.resize(static_cast<std::size_t>(key) + 1);
    lists[static_cast<std::size_t>(key)].push_back(node);
    ++pending;
}

bool MoveHeuristic::Buckets::Pop(int& key, int& node)
{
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

void MoveHeuristic::Distances(int from, const std::vector<int>& entering, std::vector<int>& cost) const
{
    std::fill(cost.begin(), cost.end(), UNSOLVABLE);
    cost[from] = 0;
    buckets.Push(0, from);
    auto relax = [&](int next, int through)
    {
        if (entering[next] >= UNSOLVABLE || through + entering[next] >= cost[next]) return;
        cost[next] = through + entering[next];
        buckets.Push(cost[next], next);
    };
    for (int reached = 0, at = 0, left = endCount; buckets.Pop(reached, at);)
    {
        if (reached > cost[at]) continue;
        if (ends[at] && --left == 0)
        {
            buckets.Clear();
            break;
        }
        Around(at, [&](int next) { relax(next, reached); });
    }
}

int MoveHeuristic::RailsBound(const MoveBoard::Word* arrangement) const
{
    if (!enabled) return 0;
    // Steps from every mobile cell to the nearest rail tile.
    queue.clear();
    for (int cell = 0; cell < board.Cells(); ++cell)
    {
        near[cell] = MoveBoard::Rail(arrangement, cell) ? 0 : UNSOLVABLE;
        if (near[cell] == 0) queue.push_back(cell);
    }
    for (std::size_t head = 0; head < queue.size(); ++head)
        for (int next : board.Neighbours(queue[head]))
            if (next != MoveBoard::NOWHERE && near[next] == UNSOLVABLE)
            {
                near[next] = near[queue[head]] + 1;
                queue.push_back(next);
            }
    for (std::size_t at = 0; at < kinds.size(); ++at)
        weight[at] = kinds[at] == Kind::Mobile    ? near[mobile[at]]
                     : kinds[at] == Kind::Blocked ? UNSOLVABLE
                                                  : 0;
    if (weight[finish] >= UNSOLVABLE) return UNSOLVABLE;

    Distances(finish, weight, costs[0]);
    const int golds = static_cast<int>(this->golds.size());
    auto between = [&](int a, int b) { return (a < 0 ? costs[0] : costs[a + 1])[b < 0 ? start : this->golds[b]]; };
    int best = between(-1, -1);
    if (golds > 0)
    {
        for (int g = 0; g < golds; ++g)
            Distances(this->golds[g], weight, costs[g + 1]);
        if (golds <= ORDERED_GOLDS)
        {
            // Cheapest order of the bars: finish, each bar once, start.
            const int full = (1 << golds) - 1;
            order.assign(static_cast<std::size_t>(full + 1) * golds, UNSOLVABLE);
            for (int g = 0; g < golds; ++g)
                order[(1u << g) * golds + g] = between(-1, g);
            for (int mask = 1; mask <= full; ++mask)
                for (int last = 0; last < golds; ++last)
                {
                    const int so_far = order[static_cast<std::size_t>(mask) * golds + last];
                    if (!(mask >> last & 1) || so_far >= UNSOLVABLE) continue;
                    for (int next = 0; next < golds; ++next)
                        if (!(mask >> next & 1))
                        {
                            int& to = order[static_cast<std::size_t>(mask | 1 << next) * golds + next];
                            to = std::min(to, so_far + between(last, next));
                        }
                }
            best = UNSOLVABLE;
            for (int last = 0; last < golds; ++last)
                best = std::min(best, order[static_cast<std::size_t>(full) * golds + last] + between(last, -1));
        }
        else
            for (int g = 0; g < golds; ++g)
                best = std::max(best, between(-1, g) + between(g, -1));
    }
    return std::min(UNSOLVABLE, weight[finish] + best);
}

int MoveHeuristic::Bound(const MoveBoard::Word* arrangement, int railsBound) const
{
    if (!enabled || railsBound >= UNSOLVABLE) return railsBound;
    const int approach = HoleApproach(arrangement);
    if (approach >= UNSOLVABLE) return UNSOLVABLE;
    const int bound = std::max(railsBound + approach, carry.empty() ? 0 : Bottleneck(arrangement));
    return std::max(bound, WalkBound(arrangement, bound));
}

int MoveHeuristic::Bottleneck(const MoveBoard::Word* arrangement) const
{
    const int hole = board.Hole(arrangement);
    const int cells = board.Cells();
    plain.resize(static_cast<std::size_t>(cells));
    for (int cell = 0; cell < cells; ++cell)
        plain[cell] = MoveBoard::Rail(arrangement, cell) ? 0 : FAR;
    for (std::size_t at = 0; at < kinds.size(); ++at)
    {
        if (kinds[at] != Kind::Mobile)
        {
            weight[at] = kinds[at] == Kind::Blocked ? UNSOLVABLE : 0;
            continue;
        }
        // The nearest rail tile by carrying, a rail on the cell itself at 0: a plain scan of
        // bytes, where a list of the rails would jump about the table.
        const std::uint8_t* swipes = Carrying(mobile[at], hole);
        std::uint8_t fill = FAR;
        for (int tile = 0; tile < cells; ++tile)
            fill = std::min<std::uint8_t>(fill, swipes[tile] | plain[static_cast<std::size_t>(tile)]);
        weight[at] = fill == FAR ? UNSOLVABLE : fill;
    }
    return Costliest(weight);
}

int MoveHeuristic::WalkBound(const MoveBoard::Word* arrangement, int beat) const
{
    return walk.Bound(arrangement, [this](const std::vector<int>& cost) { return Costliest(cost); }, beat);
}

int MoveHeuristic::Costliest(const std::vector<int>& cost) const
{
    // The route's costliest cell at its cheapest: a flood from the finish over the cells no
    // costlier than a level, the level raised to the cheapest cell met beyond it whenever the
    // flood stops, until it holds every stationary cell; the level then is the answer.
    std::vector<int>& seen = costs[0];
    std::fill(seen.begin(), seen.end(), 0);
    int level = cost[finish];
    if (level >= UNSOLVABLE) return UNSOLVABLE;
    queue.assign(1, finish);
    seen[finish] = 1;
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
                       if (seen[next] || cost[next] >= UNSOLVABLE) return;
                       seen[next] = 1;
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

int MoveHeuristic::HoleApproach(const MoveBoard::Word* arrangement) const
{
    const int hole = board.Hole(arrangement);
    std::fill(near.begin(), near.end(), UNSOLVABLE);
    queue.assign(1, hole);
    near[hole] = 0;
    for (std::size_t head = 0; head < queue.size(); ++head)
        for (int next : board.Neighbours(queue[head]))
        {
            if (next == MoveBoard::NOWHERE || near[next] != UNSOLVABLE) continue;
            near[next] = near[queue[head]] + 1;
            if (MoveBoard::Rail(arrangement, next)) return near[next] - 1;
            queue.push_back(next);
        }
    return UNSOLVABLE; // no rail can ever move, yet one has to
}

} // namespace Pomora::Orevane

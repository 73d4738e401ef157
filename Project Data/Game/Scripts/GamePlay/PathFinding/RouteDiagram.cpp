// The frontier holds width + 1 plugs of 4 bits, in their order along the cut between swept
// and unswept cells: 0 for no edge, 1 or 2 for an edge whose path already ends at a terminal
// of that pair, OPEN and CLOSE for the two ends of a path that has both ends on the frontier.
// Paths on a grid never cross, so those ends nest like brackets and a state needs no names.
// Cell c of a row meets plug c from its left and plug c + 1 from above, and leaves its down
// edge on plug c and its right edge on plug c + 1.

#include "Project Data/Game/Scripts/GamePlay/PathFinding/RouteDiagram.h"

#include <algorithm>
#include <stdexcept>

namespace Pomora::Orevane
{

using Pathfinder::RouteCount;

namespace
{

constexpr std::uint8_t RIGHT = 1;
constexpr std::uint8_t DOWN = 2;
constexpr std::uint64_t OPEN = 3;
constexpr std::uint64_t CLOSE = 4;
constexpr std::uint64_t EMPTY_SLOT = ~std::uint64_t{0};

std::uint64_t Plug(std::uint64_t key, int i)
{
    return (key >> (4 * i)) & 15;
}

std::uint64_t WithPlug(std::uint64_t key, int i, std::uint64_t label)
{
    return (key & ~(std::uint64_t{15} << (4 * i))) | (label << (4 * i));
}

bool IsEnd(std::uint64_t label)
{
    return label == OPEN || label == CLOSE;
}

// The plug holding the other end of the path whose end is at plug i.
int Match(std::uint64_t key, int i)
{
    const int step = Plug(key, i) == OPEN ? 1 : -1;
    for (int depth = 0, j = i;; j += step)
    {
        const std::uint64_t label = Plug(key, j);
        depth += label == OPEN ? step : label == CLOSE ? -step : 0;
        if (depth == 0) return j;
    }
}

struct Box
{
    int x0, x1, z0, z1;
    bool empty;
};

Box UsableBox(int lengthX, int lengthZ, const std::vector<RouteDiagram::Cell>& cells)
{
    Box box{lengthX, -1, lengthZ, -1, true};
    for (int x = 0; x < lengthX; ++x)
        for (int z = 0; z < lengthZ; ++z)
            if (cells[static_cast<std::size_t>(x * lengthZ + z)].role != RouteDiagram::Role::Unusable)
            {
                box = {std::min(box.x0, x), std::max(box.x1, x), std::min(box.z0, z), std::max(box.z1, z),
                       false};
            }
    return box;
}

} // namespace

bool RouteDiagram::Fits(int lengthX, int lengthZ, const std::vector<Cell>& cells)
{
    const Box box = UsableBox(lengthX, lengthZ, cells);
    return box.empty || std::min(box.x1 - box.x0, box.z1 - box.z0) + 1 <= MAX_WIDTH;
}

void RouteDiagram::Sweep(int lengthX, int lengthZ, const std::vector<Cell>& cells)
{
    sweep.clear();
    width = 0;
    const Box box = UsableBox(lengthX, lengthZ, cells);
    if (box.empty) return;
    // Rows run along the longer side, so the frontier spans the shorter one.
    const bool rowsAlongX = box.x1 - box.x0 >= box.z1 - box.z0;
    const int rows = rowsAlongX ? box.x1 - box.x0 + 1 : box.z1 - box.z0 + 1;
    width = rowsAlongX ? box.z1 - box.z0 + 1 : box.x1 - box.x0 + 1;
    if (width > MAX_WIDTH) throw std::length_error("RouteDiagram: the rails span too wide a board");
    auto index = [&](int r, int c)
    {
        const int x = box.x0 + (rowsAlongX ? r : c);
        const int z = box.z0 + (rowsAlongX ? c : r);
        return x * lengthZ + z;
    };
    auto usable = [&](int r, int c)
    { return r < rows && c < width && cells[static_cast<std::size_t>(index(r, c))].role != Role::Unusable; };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < width; ++c)
        {
            const int cell = index(r, c);
            sweep.push_back(SweepCell{cell, c, cells[static_cast<std::size_t>(cell)], usable(r, c + 1),
                                      usable(r + 1, c), rowsAlongX ? JOIN_Z : JOIN_X,
                                      rowsAlongX ? JOIN_X : JOIN_Z});
        }
}

int RouteDiagram::Expand(std::uint64_t key, const SweepCell& cell, Child out[2]) const
{
    const int c = cell.column;
    const std::uint64_t left = Plug(key, c);
    const std::uint64_t up = Plug(key, c + 1);
    int n = 0;
    // After the last cell of a row its down edges move one plug on, above the next row's cells.
    auto emit = [&](std::uint64_t child, std::uint8_t taken) {
        out[n++] = {c + 1 == width ? child << 4 : child, taken};
    };
    if (cell.kind.role == Role::Unusable)
    {
        if (!left && !up) emit(key, 0);
        return n;
    }
    const std::uint64_t base = WithPlug(WithPlug(key, c, 0), c + 1, 0);
    const int in = (left != 0) + (up != 0);
    auto joinable = [this](std::uint64_t a, std::uint64_t b) { return crossPairs ? a != b : a == b; };

    if (cell.kind.role == Role::Terminal)
    {
        const std::uint64_t pair = cell.kind.pair;
        if (in == 0)
        {
            if (cell.canRight) emit(WithPlug(base, c + 1, pair), RIGHT);
            if (cell.canDown) emit(WithPlug(base, c, pair), DOWN);
        }
        else if (in == 1)
        {
            const std::uint64_t label = left | up;
            if (IsEnd(label))
                emit(WithPlug(base, Match(key, left ? c : c + 1), pair), 0);
            else if (joinable(label, pair))
                emit(base, 0);
        }
        return n;
    }

    if (in == 0)
    {
        if (cell.kind.role == Role::Optional) emit(base, 0);
        if (cell.canRight && cell.canDown)
            emit(WithPlug(WithPlug(base, c, OPEN), c + 1, CLOSE), RIGHT | DOWN);
    }
    else if (in == 1)
    {
        const std::uint64_t label = left | up;
        if (cell.canRight) emit(WithPlug(base, c + 1, label), RIGHT);
        if (cell.canDown) emit(WithPlug(base, c, label), DOWN);
    }
    else if (IsEnd(left) && IsEnd(up))
    {
        // Two paths become one. Where both ends open (or both close), the far end of the inner
        // path turns round; an OPEN left of a CLOSE are the ends of one path, a ring if joined.
        if (left == OPEN && up == OPEN)
            emit(WithPlug(base, Match(key, c + 1), OPEN), 0);
        else if (left == CLOSE && up == CLOSE)
            emit(WithPlug(base, Match(key, c), CLOSE), 0);
        else if (left == CLOSE)
            emit(base, 0);
    }
    else if (IsEnd(left) || IsEnd(up))
        emit(WithPlug(base, Match(key, IsEnd(left) ? c : c + 1), IsEnd(left) ? up : left), 0);
    else if (joinable(left, up))
        emit(base, 0); // the paths from two terminals meet: their pair is joined
    return n;
}

void RouteDiagram::PrepareTable(std::size_t most)
{
    // At most half full, so probes stay short.
    std::size_t size = 64;
    int bits = 6;
    for (; size < 2 * most; ++bits)
        size *= 2;
    if (size > slots.size())
    {
        slots.assign(size, Slot{EMPTY_SLOT, 0});
        usedSlots.clear();
    }
    for (std::uint32_t used : usedSlots)
        slots[used].key = EMPTY_SLOT;
    usedSlots.clear();
    slotMask = slots.size() - 1;
    slotShift = 64 - bits;
}

std::int32_t RouteDiagram::Insert(std::uint64_t key)
{
    // The high bits of the product depend on every plug.
    std::size_t at = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> slotShift);
    while (slots[at].key != key)
    {
        if (slots[at].key == EMPTY_SLOT)
        {
            slots[at] = {key, static_cast<std::int32_t>(next.size())};
            usedSlots.push_back(static_cast<std::uint32_t>(at));
            next.push_back(key);
            break;
        }
        at = (at + 1) & slotMask;
    }
    return slots[at].index;
}

void RouteDiagram::Build(int lengthX, int lengthZ, const std::vector<Cell>& cells, bool crossing)
{
    crossPairs = crossing;
    boardCells = lengthX * lengthZ;
    total = 0;
    Sweep(lengthX, lengthZ, cells);
    layerBegin.assign(1, 0);
    children.clear();
    edges.clear();
    current.assign(1, 0);
    for (const SweepCell& cell : sweep)
    {
        const std::uint32_t begin = layerBegin.back();
        const auto nextBegin = static_cast<std::uint32_t>(begin + current.size());
        layerBegin.push_back(nextBegin);
        children.resize(2 * std::size_t{nextBegin}, -1);
        edges.resize(2 * std::size_t{nextBegin}, 0);
        next.clear();
        PrepareTable(2 * current.size());
        for (std::size_t i = 0; i < current.size(); ++i)
        {
            Child out[2];
            const int n = Expand(current[i], cell, out);
            for (int k = 0; k < n; ++k)
            {
                const std::size_t at = 2 * (begin + i) + static_cast<std::size_t>(k);
                children[at] = static_cast<std::int32_t>(nextBegin) + Insert(out[k].key);
                edges[at] = out[k].edges;
            }
        }
        current.swap(next);
        if (current.empty()) return;
    }
    // Every edge has been decided, so the one state left, if any, is the empty frontier.
    const std::uint32_t last = layerBegin.back();
    counts.assign(last + current.size(), 0);
    counts[last] = 1;
    for (std::size_t node = last; node-- > 0;)
    {
        RouteCount sum = 0;
        for (int k = 0; k < 2; ++k)
            if (const std::int32_t child = children[2 * node + static_cast<std::size_t>(k)]; child >= 0)
                sum = Pathfinder::AddRouteCounts(sum, counts[static_cast<std::size_t>(child)]);
        counts[node] = sum;
    }
    total = counts[0];
}

void RouteDiagram::Joins(RouteCount index, std::vector<std::uint8_t>& joins) const
{
    if (index >= total) throw std::out_of_range("RouteDiagram: no way " + Pathfinder::RouteCountText(index));
    joins.assign(static_cast<std::size_t>(boardCells), 0);
    std::size_t node = 0;
    for (const SweepCell& cell : sweep)
    {
        std::size_t at = 2 * node;
        const std::int32_t first = children[at];
        if (first >= 0 && index >= counts[static_cast<std::size_t>(first)])
        {
            index -= counts[static_cast<std::size_t>(first)];
            ++at;
        }
        if (edges[at] & RIGHT) joins[static_cast<std::size_t>(cell.cell)] |= cell.rightJoin;
        if (edges[at] & DOWN) joins[static_cast<std::size_t>(cell.cell)] |= cell.downJoin;
        node = static_cast<std::size_t>(children[at]);
    }
}

} // namespace Pomora::Orevane

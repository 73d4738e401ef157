// The frontier holds width + 1 plugs of 4 bits, in their order along the cut between swept
// and unswept cells: 0 for no edge, 1 or 2 for an edge whose path already ends at a terminal
// of that pair, OPEN and CLOSE for the two ends of a path that has both ends on the frontier.
// Paths on a grid never cross, so those ends nest like brackets and a state needs no names.
// Cell c of a row meets plug c from its left and plug c + 1 from above, and leaves its down
// edge on plug c and its right edge on plug c + 1. A layer's keys are turned (rotated) so that
// its cell's two plugs are the lowest: plug p of the layer of cell c is at 4 * ((p - c) mod 16).

#include "Project Data/Game/Scripts/GamePlay/PathFinding/RouteSweep.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <type_traits>

namespace Pomora::Orevane
{

using Pathfinder::RouteCount;

namespace
{

constexpr std::uint8_t RIGHT = 1;
constexpr std::uint8_t DOWN = 2;
constexpr std::uint64_t OPEN = RouteSweep::OPEN;
constexpr std::uint64_t CLOSE = RouteSweep::CLOSE;
constexpr std::uint32_t NONE = ~std::uint32_t{0};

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

// The step of a state, by the labels of the swept cell's two plugs (the lowest of a turned key).
std::size_t StepOf(std::uint64_t key)
{
    return (key & 15) + 5 * ((key >> 4) & 15);
}

// Whether some plug is the end of a path that already ends at a terminal (label 1 or 2: the
// only labels whose two low bits differ).
bool HasTerminalEnd(std::uint64_t key)
{
    return ((key ^ (key >> 1)) & 0x1111111111111111ull) != 0;
}

} // namespace

// The plug holding the other end of the path whose end is at plug i, of a turned key.
int RouteSweep::Match(std::uint64_t key, int i)
{
    const int step = Plug(key, i) == OPEN ? 1 : -1;
    for (int depth = 0, j = i;; j = (j + step) & 15)
    {
        const std::uint64_t label = Plug(key, j);
        depth += label == OPEN ? step : label == CLOSE ? -step : 0;
        if (depth == 0) return j;
    }
}

void RouteSweep::Plan(const SweepCell& cell)
{
    const bool rowEnd = cell.column + 1 == width;
    // Onto the next cell; after a row's last, its down edges move one plug on, above the next
    // row's cells.
    turn = rowEnd ? (64 - 4 * width) & 63 : 4;
    requiredLater = cell.requiredLater;
    // Where the route may be whole once a path is joined to its pair.
    const bool mayClose = !cell.terminalLater;
    const Role role = cell.kind.role;
    const std::uint8_t pair = cell.kind.pair;
    // A board has few kinds of cell, planned once and kept from check to check.
    const unsigned kind = static_cast<unsigned>(role) | pair << 2 | cell.canRight << 4 | cell.canDown << 5 |
                          mayClose << 6 | rowEnd << 7 | crossPairs << 8;
    if (planIndex[kind] < 0)
    {
        planIndex[kind] = static_cast<std::int16_t>(plans.size());
        plans.emplace_back();
        PlanSteps(cell, mayClose, rowEnd, plans.back());
    }
    steps = plans[static_cast<std::size_t>(planIndex[kind])].data();
}

void RouteSweep::PlanSteps(const SweepCell& cell, bool mayClose, bool rowEnd,
                           std::array<Step, 25>& plan) const
{
    const Role role = cell.kind.role;
    const std::uint8_t pair = cell.kind.pair;
    auto joinable = [this](std::uint8_t a, std::uint8_t b) { return crossPairs ? a != b : a == b; };
    for (std::uint8_t left = 0; left <= CLOSE; ++left)
        for (std::uint8_t up = 0; up <= CLOSE; ++up)
        {
            Step& step = plan[StepOf(left | up << 4)];
            step = {};
            int children = 0;
            auto emit = [&](std::uint8_t down, std::uint8_t right, std::uint8_t taken)
            {
                step.put[children] = std::uint64_t{down} | std::uint64_t{right} << 4;
                step.edges[children] = taken;
                // Only a child with nothing on the next cell's left plug can have a twin.
                if (!right && !rowEnd) step.merges |= static_cast<std::uint8_t>(1 << children);
                step.live |= static_cast<std::uint8_t>(1 << children++);
            };
            auto relabel = [&step](std::uint8_t label, std::uint8_t from)
            {
                step.relabel = label;
                step.from = from;
            };
            const int in = (left != 0) + (up != 0);
            const std::uint8_t label = left | up;
            if (role == Role::Unusable)
            {
                if (in == 0) emit(0, 0, 0);
            }
            else if (role == Role::Terminal)
            {
                if (in == 0)
                {
                    if (cell.canRight) emit(0, pair, RIGHT);
                    if (cell.canDown) emit(pair, 0, DOWN);
                }
                else if (in == 1 && IsEnd(label))
                {
                    relabel(pair, left ? 0 : 1);
                    emit(0, 0, 0);
                }
                else if (in == 1 && joinable(label, pair))
                {
                    step.checks = mayClose ? CLOSES : 0;
                    emit(0, 0, 0);
                }
            }
            else if (in == 0)
            {
                if (role == Role::Optional) emit(0, 0, 0);
                if (cell.canRight && cell.canDown) emit(OPEN, CLOSE, RIGHT | DOWN);
            }
            else if (in == 1)
            {
                step.checks = cell.canRight && label == OPEN ? OPENS_RIGHT : 0;
                if (cell.canRight) emit(0, label, RIGHT);
                if (cell.canDown) emit(label, 0, DOWN);
            }
            else if (IsEnd(left) && IsEnd(up))
            {
                // Two paths become one. Where both ends open (or both close), the far end of the
                // inner path turns round; an OPEN left of a CLOSE are the ends of one path, a ring
                // if joined.
                if (left == OPEN && up == OPEN) relabel(OPEN, 1);
                if (left == CLOSE && up == CLOSE) relabel(CLOSE, 0);
                if (left != OPEN || up != CLOSE) emit(0, 0, 0);
            }
            else if (IsEnd(left) || IsEnd(up))
            {
                relabel(IsEnd(left) ? up : left, IsEnd(left) ? 0 : 1);
                emit(0, 0, 0);
            }
            else if (joinable(left, up))
            {
                // The paths from two terminals meet: their pair is joined.
                step.checks = mayClose ? CLOSES : 0;
                emit(0, 0, 0);
            }
        }
}

// Inlined: it is the inner loop's body.
inline __attribute__((always_inline)) unsigned RouteSweep::Expand(std::uint64_t key, std::uint64_t child[2],
                                                                  const Step*& planned) const
{
    const Step& step = steps[StepOf(key)];
    planned = &step;
    const std::uint64_t base = key & ~std::uint64_t{0xFF};
    std::uint64_t first = base | step.put[0];
    std::uint64_t second = base | step.put[1];
    if (step.relabel) first = WithPlug(first, Match(key, step.from), step.relabel);
    // When the path just joined was the last to be, the route is whole: nothing may be left
    // open, and no cell left that it had to pass.
    const bool whole = (step.checks & CLOSES) && !HasTerminalEnd(first) && (first != 0 || requiredLater);
    // A path's end carried right onto the next cell, which its other end enters from above,
    // can only close into a ring there.
    const std::uint64_t above = Plug(key, 2);
    const bool ring = (step.checks & OPENS_RIGHT) && above == CLOSE;
    // The next cell of the row treats an edge met from its left and one met from above alike,
    // so the two states that differ in that alone are one: the edge moves to the left plug.
    // Which way the route came is in the step that led there, not in the state.
    auto merge = [](std::uint64_t state, unsigned pulled)
    {
        const std::uint64_t from = state & 0xF00;
        return state - ((from - (from >> 4)) & -std::uint64_t{pulled});
    };
    first = merge(first, step.merges & 1);
    second = merge(second, step.merges >> 1);
    child[0] = std::rotr(first, turn);
    child[1] = std::rotr(second, turn);
    return step.live & ~static_cast<unsigned>(whole | ring);
}

void RouteSweep::PrepareTable(std::size_t most)
{
    // A quarter full at the most, so probes stay short; slots of 4 bytes keep it in cache.
    std::size_t size = 64;
    int bits = 6;
    for (; size < 4 * most; ++bits)
        size *= 2;
    // A slot below firstSlot is free: each layer's slots begin past the last layer's, so the
    // table is cleared only when they run out.
    if (size > slots.size() || firstSlot > NONE - most - 1)
    {
        slots.assign(std::max(size, slots.size()), 0);
        firstSlot = 1;
    }
    slotMask = size - 1;
    slotShift = 64 - bits;
}

void RouteSweep::Hold(const RouteSweep& owner, const Checkpoint& checkpoint)
{
    const auto begin = static_cast<std::ptrdiff_t>(checkpoint.begin);
    const auto end = static_cast<std::ptrdiff_t>(checkpoint.begin + checkpoint.size);
    keys.assign(owner.checkpointKeys.begin() + begin, owner.checkpointKeys.begin() + end);
    counts.assign(owner.checkpointCounts.begin() + begin, owner.checkpointCounts.begin() + end);
    children.clear();
    layerBegin.assign(1, 0);
    heldFirst = checkpoint.layer;
    stretched = checkpoint.size;
    stretchRoom = stretched;
}

std::size_t RouteSweep::Spread(const std::uint64_t* layer, std::size_t size, std::size_t firstEdge,
                               Pending* out) const
{
    std::size_t most = 0;
    for (std::size_t state = 0; state < size; ++state)
    {
        std::uint64_t child[2];
        const Step* step = nullptr;
        const unsigned live = Expand(layer[state], child, step);
        const auto edge = static_cast<std::uint32_t>(firstEdge + 2 * state);
        out[most] = {child[0], edge, static_cast<std::uint32_t>(step->edges[0]) << INDEX_BITS};
        most += live & 1;
        out[most] = {child[1], edge + 1, static_cast<std::uint32_t>(step->edges[1]) << INDEX_BITS};
        most += live >> 1;
    }
    return most;
}

template <bool KEEP>
std::uint32_t RouteSweep::Gather(const Pending* in, std::size_t most, const RouteCount* parentCounts,
                                 std::uint64_t* found, RouteCount* ways, std::uint32_t* edgeChild)
{
    // A free slot stands for the state the child would be, whose key is written before it is
    // looked at, so the probe ends on one test whether the child is new or not.
    static constexpr RouteCount NO_WAYS = 0;
    std::uint32_t* const table = slots.data();
    const std::uint32_t first = firstSlot;
    std::uint32_t size = 0;
    for (std::size_t i = 0; i < most; ++i)
    {
        const std::uint64_t key = in[i].key;
        found[size] = key;
        // The high bits of the product depend on every plug.
        auto at = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> slotShift);
        std::uint32_t index;
        for (;; at = (at + 1) & slotMask)
        {
            const std::uint32_t slot = table[at];
            index = slot >= first ? slot - first : size;
            if (found[index] == key) break;
        }
        const bool fresh = index == size;
        table[at] = first + index;
        const RouteCount& had = fresh ? NO_WAYS : ways[index];
        ways[index] = Pathfinder::AddRouteCounts(had, parentCounts[in[i].edge / 2]);
        if constexpr (KEEP) edgeChild[in[i].edge] = index | in[i].taken;
        size += fresh;
    }
    firstSlot = first + size;
    return size;
}

void RouteSweep::Advance(int layer, bool keep)
{
    Plan(sweep[static_cast<std::size_t>(layer)]);
    const std::size_t from = layerBegin.back();
    const std::size_t begin = counts.size();
    // First every child with the edge that leads to it, then the children found again through
    // a hash table of their keys, straight into the next layer. The layer's keys are all in
    // pending by then, so the next layer's overwrite them.
    if (pending.size() < 2 * (begin - from)) pending.resize(2 * (begin - from));
    const std::size_t most = Spread(keys.data(), begin - from, 2 * from, pending.data());
    if (most >= INDEX_MASK)
        throw std::length_error("RouteSweep: a layer of the sweep holds too many states");
    PrepareTable(most);
    keys.resize(std::max(begin - from, most + 1));
    std::uint32_t size = 0;
    if (keep)
    {
        if (counts.capacity() < begin + most + 1)
        {
            // Doubled while small, but a stretch ends soon after it passes stretchStates: room
            // for that, not for twice it.
            const std::size_t room =
                std::max(begin + most + 1, std::min(2 * counts.capacity(), stretchStates + 2 * most));
            counts.reserve(room);
            children.reserve(2 * room);
        }
        counts.resize(begin + most + 1);
        children.resize(2 * begin, NONE);
        size = Gather<true>(pending.data(), most, counts.data(), keys.data(), counts.data() + begin,
                            children.data());
        counts.resize(begin + size);
        layerBegin.push_back(begin);
    }
    else
    {
        // Only counted: the layer swept is let go at once, and its edges are never kept.
        nextCounts.resize(most + 1);
        size = Gather<false>(pending.data(), most, counts.data(), keys.data(), nextCounts.data(), nullptr);
        nextCounts.resize(size);
        counts.swap(nextCounts);
    }
    keys.resize(size);
    stretchRoom = std::max(stretchRoom, stretched + most + 1);
    stretched += size;
}

int RouteSweep::StretchEnd(std::size_t s) const
{
    return s + 1 < checkpoints.size() ? checkpoints[s + 1].layer : static_cast<int>(sweep.size());
}

void RouteSweep::Replay(const RouteSweep& owner, std::size_t s)
{
    const Checkpoint& checkpoint = owner.checkpoints[s];
    Hold(owner, checkpoint);
    held = s;
    // Room for the stretch as it was swept, at once: growing into it would hold it twice.
    counts.reserve(checkpoint.room);
    children.reserve(2 * checkpoint.room);
    for (int layer = checkpoint.layer; layer < owner.StretchEnd(s); ++layer)
        Advance(layer, true);
}

void RouteSweep::SwapHeld(RouteSweep& other)
{
    std::swap(held, other.held);
    std::swap(heldFirst, other.heldFirst);
    layerBegin.swap(other.layerBegin);
    counts.swap(other.counts);
    children.swap(other.children);
}

void RouteSweep::Release()
{
    auto release = [](auto& buffer) { std::remove_reference_t<decltype(buffer)>().swap(buffer); };
    release(keys);
    release(counts);
    release(nextCounts);
    release(children);
    release(layerBegin);
    release(pending);
    release(slots);
    held = ~std::size_t{0};
}

void RouteSweep::Build(const std::vector<SweepCell>& cells, int rowWidth, bool crossing)
{
    auto release = [](auto& buffer) { std::remove_reference_t<decltype(buffer)>().swap(buffer); };
    crossPairs = crossing;
    width = rowWidth;
    sweep.assign(cells.begin(), cells.end());
    endKeys.clear();
    endCounts.clear();
    checkpoints.assign(1, Checkpoint{0, 0, 1});
    checkpointKeys.assign(1, 0);
    checkpointCounts.assign(1, 1);
    Hold(*this, checkpoints[0]);
    held = 0;
    // The first stretch is held whole, so that a sweep of one stretch is walked back at once;
    // it is a quarter of the others, for a check sweeps two diagrams side by side. Past it
    // every stretch is swept again for a way asked for, so only the last layer is kept.
    int layersHeld = 1;
    for (int layer = 0; layer < static_cast<int>(sweep.size()); ++layer)
    {
        if (stretched > (checkpoints.size() == 1 ? stretchStates / 4 : stretchStates) && layersHeld > 1)
        {
            // The stretch is full: its last layer is held for good and begins the next.
            const std::size_t from = counts.size() - keys.size();
            checkpoints.back().room = stretchRoom;
            checkpoints.push_back(Checkpoint{layer, checkpointKeys.size(), keys.size()});
            checkpointKeys.insert(checkpointKeys.end(), keys.begin(), keys.end());
            checkpointCounts.insert(checkpointCounts.end(),
                                    counts.begin() + static_cast<std::ptrdiff_t>(from), counts.end());
            if (checkpoints.size() == 2)
            {
                release(counts);
                release(children);
            }
            Hold(*this, checkpoints.back());
            held = checkpoints.size();
            layersHeld = 1;
        }
        Advance(layer, checkpoints.size() == 1);
        ++layersHeld;
        if (keys.empty()) return;
    }
    checkpoints.back().room = stretchRoom;
    endKeys.assign(keys.begin(), keys.end());
    endCounts.assign(counts.end() - static_cast<std::ptrdiff_t>(keys.size()), counts.end());
    // A sweep of many stretches lets go of its scratch: the next sweep of the check needs the
    // memory more, and a way asked for is swept again anyway.
    if (checkpoints.size() > 1)
    {
        Release();
        held = checkpoints.size();
        checkpointKeys.shrink_to_fit();
        checkpointCounts.shrink_to_fit();
    }
}

template <typename Holder>
void RouteSweep::Walk(std::size_t end, RouteCount index, std::vector<std::uint8_t>& joins, Holder hold)
{
    // Of the ways into a state, those through its first parent (in layer order, first child
    // first) come first.
    auto at = static_cast<std::uint32_t>(end);
    for (std::size_t s = checkpoints.size(); s-- > 0;)
    {
        if (held != s) hold(s);
        for (int layer = StretchEnd(s); layer-- > heldFirst;)
        {
            const std::size_t begin = layerBegin[static_cast<std::size_t>(layer - heldFirst)];
            const std::size_t end = layerBegin[static_cast<std::size_t>(layer - heldFirst) + 1];
            std::size_t edge = 2 * begin;
            for (; edge < 2 * end; ++edge)
                if ((children[edge] & INDEX_MASK) == at)
                {
                    if (index < counts[edge / 2]) break;
                    index -= counts[edge / 2];
                }
            if (edge == 2 * end) throw std::logic_error("RouteSweep: the counts lead nowhere");
            const SweepCell& cell = sweep[static_cast<std::size_t>(layer)];
            const std::uint32_t taken = children[edge] >> INDEX_BITS;
            if (taken & RIGHT) joins[static_cast<std::size_t>(cell.rightCell)] |= cell.rightJoin;
            if (taken & DOWN) joins[static_cast<std::size_t>(cell.downCell)] |= cell.downJoin;
            at = static_cast<std::uint32_t>(edge / 2 - begin);
        }
    }
}

void RouteSweep::Joins(std::size_t end, RouteCount index, std::vector<std::uint8_t>& joins, HelperThread* helper,
                       RouteSweep* shadow)
{
    if (end >= Ends() || index >= endCounts[end])
        throw std::out_of_range("RouteSweep: no way " + Pathfinder::RouteCountText(index));
    // Where there are no threads (the browser) none of what follows is built.
    if (!HelperThread::Concurrent() || !helper || !shadow)
    {
        Walk(end, index, joins, [this](std::size_t s) { Replay(*this, s); });
        return;
    }
    // The shadow sweeps the stretch before the one this sweep sweeps again, and hands it over
    // when the walk reaches it.
    std::size_t handed = ~std::size_t{0};
    auto settle = [&]
    {
        if (handed == ~std::size_t{0}) return;
        handed = ~std::size_t{0};
        helper->Wait();
    };
    try
    {
        Walk(end, index, joins,
             [&](std::size_t s)
             {
                 if (handed == s)
                 {
                     settle();
                     SwapHeld(*shadow);
                     return;
                 }
                 if (s > 0 && held != s - 1)
                 {
                     handed = s - 1;
                     helper->Post(
                         [this, shadow, s]
                         {
                             // This sweep's stretch, swept with its cells and plans.
                             shadow->crossPairs = crossPairs;
                             shadow->width = width;
                             shadow->sweep = sweep;
                             shadow->plans = plans;
                             shadow->planIndex = planIndex;
                             shadow->Replay(*this, s - 1);
                         });
                 }
                 Replay(*this, s);
             });
    }
    catch (...)
    {
        try
        {
            settle();
        }
        catch (...)
        {
            // the first failure is the one told
        }
        shadow->Release();
        throw;
    }
    settle();
    shadow->Release();
}

} // namespace Pomora::Orevane

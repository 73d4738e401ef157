#include "Project Data/Game/Scripts/GamePlay/PathFinding/RouteDiagram.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <stdexcept>

namespace Pomora::Orevane
{

using Pathfinder::RouteCount;

namespace
{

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

void RouteDiagram::Orders(int lengthX, int lengthZ, const std::vector<Cell>& cells)
{
    width = 0;
    for (std::vector<RouteSweep::SweepCell>& order : orders)
        order.clear();
    const Box box = UsableBox(lengthX, lengthZ, cells);
    if (box.empty) return;
    // Rows run along the longer side, so the frontier spans the shorter one.
    const bool rowsAlongX = box.x1 - box.x0 >= box.z1 - box.z0;
    const int rows = rowsAlongX ? box.x1 - box.x0 + 1 : box.z1 - box.z0 + 1;
    width = rowsAlongX ? box.z1 - box.z0 + 1 : box.x1 - box.x0 + 1;
    if (width > MAX_WIDTH) throw std::length_error("RouteDiagram: the rails span too wide a board");
    // A terminal's path rides the frontier from the terminal on, to where its sweep ends: the
    // far end of the board, or the row where two sweeps from both ends meet. The sweep runs
    // towards the terminals where they gather near one end, and from both ends where they lie
    // near the middle; meeting costs a pairing of the two frontiers, so it must save a third.
    terminalRows.clear();
    for (int x = box.x0; x <= box.x1; ++x)
        for (int z = box.z0; z <= box.z1; ++z)
            if (cells[static_cast<std::size_t>(x * lengthZ + z)].role == Role::Terminal)
                terminalRows.push_back(rowsAlongX ? x - box.x0 : z - box.z0);
    auto carried = [&](int cutRow)
    {
        int halfRows = 0; // from each terminal's middle to the cut
        for (const int row : terminalRows)
            halfRows += std::abs(2 * row + 1 - 2 * cutRow);
        return halfRows;
    };
    const int forwards = carried(rows);
    const int backwards = carried(0);
    const int middle = carried(rows / 2);
    int cut = 2 * backwards < forwards ? 0 : rows; // the first half's rows; the second half's are the rest
    if (3 * middle < 2 * std::min(forwards, backwards)) cut = rows / 2;
    auto index = [&](int r, int c)
    {
        const int x = box.x0 + (rowsAlongX ? r : c);
        const int z = box.z0 + (rowsAlongX ? c : r);
        return x * lengthZ + z;
    };
    auto usable = [&](int r, int c)
    {
        return r >= 0 && r < rows && c >= 0 && c < width &&
               cells[static_cast<std::size_t>(index(r, c))].role != Role::Unusable;
    };
    for (int h = 0; h < 2; ++h)
    {
        // The second half is swept from the last row and the last column: turned half round,
        // so its frontier meets the first half's along the same edges.
        const int step = h == 0 ? 1 : -1;
        const int halfRows = h == 0 ? cut : rows - cut;
        for (int i = 0; i < halfRows; ++i)
            for (int j = 0; j < width; ++j)
            {
                const int r = h == 0 ? i : rows - 1 - i;
                const int c = h == 0 ? j : width - 1 - j;
                const int cell = index(r, c);
                const bool canRight = usable(r, c + step);
                const bool canDown = usable(r + step, c);
                // A join is kept on the lower cell of the two.
                orders[static_cast<std::size_t>(h)].push_back(
                    RouteSweep::SweepCell{cell, j, cells[static_cast<std::size_t>(cell)], canRight, canDown,
                                          false, false, canRight ? std::min(cell, index(r, c + step)) : cell,
                                          canDown ? std::min(cell, index(r + step, c)) : cell,
                                          rowsAlongX ? JOIN_Z : JOIN_X, rowsAlongX ? JOIN_X : JOIN_Z});
            }
    }
    // What is still to come for a half includes the whole of the other half: the route is
    // whole only where the two meet.
    for (std::size_t h = 0; h < 2; ++h)
    {
        bool terminal = false;
        bool required = false;
        for (const RouteSweep::SweepCell& cell : orders[1 - h])
        {
            terminal = terminal || cell.kind.role == Role::Terminal;
            required = required || cell.kind.role == Role::Required;
        }
        for (auto cell = orders[h].rbegin(); cell != orders[h].rend(); ++cell)
        {
            cell->terminalLater = terminal;
            cell->requiredLater = required;
            terminal = terminal || cell->kind.role == Role::Terminal;
            required = required || cell->kind.role == Role::Required;
        }
    }
}

void RouteDiagram::Build(int lengthX, int lengthZ, const std::vector<Cell>& cells, bool crossing)
{
    crossPairs = crossing;
    boardCells = lengthX * lengthZ;
    total = 0;
    meetings.clear();
    Orders(lengthX, lengthZ, cells);
    for (std::size_t h = 0; h < 2; ++h)
        halves[h].Build(orders[h], width, crossing);
    Meet();
}

RouteDiagram::Frontier RouteDiagram::FrontierOf(int h, std::size_t end) const
{
    const std::uint64_t key = halves[static_cast<std::size_t>(h)].EndKey(end);
    // The second half runs its columns the other way.
    auto column = [this, h](int plug) { return h == 0 ? plug - 1 : width - plug; };
    Frontier frontier;
    std::array<int, RouteSweep::MAX_WIDTH> opens;
    int open = 0;
    for (int plug = 1; plug <= width; ++plug)
    {
        const auto label = static_cast<std::uint64_t>((key >> (4 * plug)) & 15);
        if (label == 0) continue;
        const int at = column(plug);
        frontier.used |= 1u << at;
        if (label == RouteSweep::OPEN)
            opens[static_cast<std::size_t>(open++)] = at;
        else if (label == RouteSweep::CLOSE)
        {
            // Ends of one path nest like brackets.
            const int partner = opens[static_cast<std::size_t>(--open)];
            frontier.link[static_cast<std::size_t>(at)] = static_cast<std::int8_t>(partner);
            frontier.link[static_cast<std::size_t>(partner)] = static_cast<std::int8_t>(at);
        }
        else
        {
            frontier.terminals |= 1u << at;
            frontier.link[static_cast<std::size_t>(at)] = static_cast<std::int8_t>(-static_cast<int>(label));
        }
    }
    return frontier;
}

bool RouteDiagram::Whole(const Frontier& first, const Frontier& second) const
{
    const std::int8_t* sides[2] = {first.link.data(), second.link.data()};
    unsigned seen = 0;
    // Each path through the middle row is followed from one of its terminals: across the row
    // and back through one half or the other, until it reaches its other terminal.
    for (unsigned starts = first.terminals | second.terminals; starts != 0; starts &= starts - 1)
    {
        const int c = std::countr_zero(starts);
        if (seen >> c & 1) continue;
        int side = first.link[static_cast<std::size_t>(c)] < 0 ? 1 : 0;
        const int from = sides[1 - side][c];
        for (int at = c;;)
        {
            seen |= 1u << at;
            const int link = sides[side][at];
            if (link < 0)
            {
                if (crossPairs ? from == link : from != link) return false;
                break;
            }
            at = link;
            side = 1 - side;
        }
    }
    // A column no terminal's path reached is on a ring.
    return seen == first.used;
}

void RouteDiagram::Meet()
{
    // Where one half is only the empty frontier (as when the other sweeps the whole board), it
    // meets the other's empty frontier alone.
    for (std::uint32_t h = 0; h < 2; ++h)
        if (halves[1 - h].Ends() == 1 && halves[1 - h].EndKey(0) == 0 && halves[1 - h].EndCount(0) == 1)
        {
            for (std::uint32_t end = 0; end < halves[h].Ends(); ++end)
                if (halves[h].EndKey(end) == 0)
                {
                    meetings.push_back(h == 0 ? Meeting{end, 0, 0} : Meeting{0, end, 0});
                    total = halves[h].EndCount(end);
                }
            return;
        }
    for (std::size_t h = 0; h < 2; ++h)
    {
        frontiers[h].resize(halves[h].Ends());
        for (std::size_t end = 0; end < halves[h].Ends(); ++end)
            frontiers[h][end] = FrontierOf(static_cast<int>(h), end);
    }
    // Frontiers meet only where they use the same edges of the middle row.
    byUse.resize(halves[1].Ends());
    for (std::uint32_t second = 0; second < byUse.size(); ++second)
        byUse[second] = {frontiers[1][second].used, second};
    std::sort(byUse.begin(), byUse.end());
    for (std::uint32_t first = 0; first < halves[0].Ends(); ++first)
    {
        const Frontier& top = frontiers[0][first];
        const auto [from, to] =
            std::equal_range(byUse.begin(), byUse.end(), std::pair{top.used, 0u},
                             [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto it = from; it != to; ++it)
        {
            const std::uint32_t second = it->second;
            if (!Whole(top, frontiers[1][second])) continue;
            meetings.push_back(Meeting{first, second, total});
            total = Pathfinder::AddRouteCounts(
                total,
                Pathfinder::MultiplyRouteCounts(halves[0].EndCount(first), halves[1].EndCount(second)));
        }
    }
}

void RouteDiagram::Joins(RouteCount index, std::vector<std::uint8_t>& joins, HelperThread* helper)
{
    if (index >= total) throw std::out_of_range("RouteDiagram: no way " + Pathfinder::RouteCountText(index));
    joins.assign(static_cast<std::size_t>(boardCells), 0);
    // The ways of a meeting are those of the first half's frontier times the second's.
    const auto meeting = std::upper_bound(meetings.begin(), meetings.end(), index,
                                          [](RouteCount i, const Meeting& m) { return i < m.before; }) -
                         1;
    const RouteCount within = index - meeting->before;
    const RouteCount secondWays = halves[1].EndCount(meeting->second);
    halves[0].Joins(meeting->first, within / secondWays, joins, helper, &shadow);
    halves[1].Joins(meeting->second, within % secondWays, joins, helper, &shadow);
}

} // namespace Pomora::Orevane

#include "Project Data/Game/Scripts/GamePlay/PathFinding/RouteCounter.h"

#include <glm/common.hpp>

#include <algorithm>
#include <stdexcept>
#include <tuple>

namespace Pomora::Orevane
{

using Pathfinder::RouteCount;
using Role = RouteDiagram::Role;

namespace
{

constexpr glm::ivec2 NEIGHBOURS[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
// Where two diagrams are counted side by side: rails of this many loops (a shipped level has at
// most 7, a packed 6 x 6 board with the tunnel 22) across a board at least this wide both ways,
// for the frontier spans the narrower side. Smaller diagrams take less time than waking the
// helper.
constexpr int HELPED_LOOPS = 16;
constexpr int HELPED_SIDE = 7;

void Terminal(RouteDiagram::Cell& cell, std::uint8_t pair)
{
    cell = {Role::Terminal, pair};
}

bool OnBoard(glm::ivec2 c, glm::ivec2 size)
{
    return c.x >= 0 && c.x < size.x && c.y >= 0 && c.y < size.y;
}

} // namespace

bool RouteCounter::Handles(const Level& level, const PlayingField& playground)
{
    const glm::ivec2 size{playground.LengthX(), playground.LengthZ()};
    if (level.size != size || !OnBoard(level.start, size) || !OnBoard(level.finish, size) ||
        level.start == level.finish)
        return false;
    int mines = 0;
    std::vector<RouteDiagram::Cell> reach(static_cast<std::size_t>(size.x) * size.y);
    for (int x = 0; x < size.x; ++x)
        for (int z = 0; z < size.y; ++z)
        {
            const PlayingField::Cell& cell = *playground(x, z);
            if (cell.IsMine() && cell.HasGoldBar()) return false;
            mines += cell.IsMine();
            if (cell.IsMine() || cell.Type() == CellType::Rails)
                reach[static_cast<std::size_t>(x * size.y + z)].role = Role::Optional;
        }
    return (mines == 0 || mines == 2) && RouteDiagram::Fits(size.x, size.y, reach);
}

void RouteCounter::Count(const Level& level, const PlayingField& playground)
{
    lengthX = playground.LengthX();
    lengthZ = playground.LengthZ();
    start = level.start;
    finish = level.finish;
    for (Way& way : ways)
        way.counted = false;

    // Every route steps onto rail cells only, except out of the tunnel.
    std::vector<RouteDiagram::Cell> rails(static_cast<std::size_t>(lengthX) * lengthZ);
    std::vector<glm::ivec2> mines;
    auto isRails = [&](glm::ivec2 c) { return playground[c]->Type() == CellType::Rails; };
    for (int x = 0; x < lengthX; ++x)
        for (int z = 0; z < lengthZ; ++z)
        {
            const glm::ivec2 c{x, z};
            const PlayingField::Cell& cell = *playground[c];
            if (cell.IsMine()) mines.push_back(c);
            Role role = isRails(c) ? Role::Optional : Role::Unusable;
            if (cell.HasGoldBar() && c != start && c != finish)
            {
                if (!isRails(c)) return; // a gold bar no route can step onto
                role = Role::Required;
            }
            rails[static_cast<std::size_t>(Index(c))].role = role;
        }

    if (!Reached(rails, mines)) return;

    // A route is walked back with the helper sweeping beside this thread where the memory of
    // a second stretch is to be had: not beside the diagrams through the tunnel. Only a
    // diagram of many stretches wakes it, one that takes far longer than waking it.
    walkHelped = mines.size() != 2;

    // The routes beside the tunnel.
    Way& beside = ways[0];
    const bool besideTunnel = isRails(start);
    if (besideTunnel)
    {
        beside.cells = rails;
        Terminal(beside.cells[static_cast<std::size_t>(Index(finish))], 1);
        Terminal(beside.cells[static_cast<std::size_t>(Index(start))], 1);
        // On a large board of many loops they are counted on the helper thread while those
        // through the tunnel are counted here; waking it costs more than a small board takes.
        auto countBeside = [this, &beside] { beside.diagram.Build(lengthX, lengthZ, beside.cells); };
        if (mines.size() == 2 && std::min(lengthX, lengthZ) >= HELPED_SIDE && Loops(rails) >= HELPED_LOOPS)
            helper.Post(countBeside);
        else
            countBeside();
    }
    if (mines.size() == 2)
    {
        // The helper must be done with its diagram before this returns, however it returns.
        try
        {
            CountThroughTunnel(rails, {mines[0], mines[1]});
        }
        catch (...)
        {
            try
            {
                helper.Wait();
            }
            catch (...)
            {
                // the first failure is the one told
            }
            throw;
        }
        helper.Wait();
    }
    beside.counted = besideTunnel;
}

void RouteCounter::CountThroughTunnel(const std::vector<RouteDiagram::Cell>& rails,
                                      const std::array<glm::ivec2, 2>& mines)
{
    auto isRails = [&](glm::ivec2 c)
    { return rails[static_cast<std::size_t>(Index(c))].role != Role::Unusable; };
    mouths = mines;
    // Both ways through the tunnel go on one diagram when either mouth may be stepped onto and
    // neither is an end of the route: the finish and the start pair with the entrances.
    const bool bothWays = isRails(start) && isRails(mines[0]) && isRails(mines[1]) && mines[0] != finish &&
                          mines[0] != start && mines[1] != finish && mines[1] != start;
    if (bothWays)
    {
        Way& way = ways[1];
        way.cells = rails;
        for (glm::ivec2 end : {finish, start})
            Terminal(way.cells[static_cast<std::size_t>(Index(end))], 1);
        for (glm::ivec2 mine : mines)
            Terminal(way.cells[static_cast<std::size_t>(Index(mine))], 2);
        way.diagram.Build(lengthX, lengthZ, way.cells, true);
        way.counted = way.tunnel = true;
        return;
    }
    for (int w = 1; w <= 2; ++w)
    {
        Way& way = ways[static_cast<std::size_t>(w)];
        const glm::ivec2 entrance = mines[w == 1 ? 0 : 1];
        const glm::ivec2 exit = mines[w == 1 ? 1 : 0];
        // The route never comes back to the finish, stops at the start, and steps onto the
        // entrance unless it begins there.
        if (exit == finish || entrance == start) continue;
        if (entrance != finish && !isRails(entrance)) continue;
        if (exit != start && !isRails(start)) continue;
        way.cells = rails;
        // An end that is both ends of its path is held by the route and closed to the rest.
        for (auto [from, to, pair] :
             {std::tuple{finish, entrance, std::uint8_t{1}}, std::tuple{exit, start, std::uint8_t{2}}})
            if (from == to)
                way.cells[static_cast<std::size_t>(Index(from))] = {};
            else
            {
                Terminal(way.cells[static_cast<std::size_t>(Index(from))], pair);
                Terminal(way.cells[static_cast<std::size_t>(Index(to))], pair);
            }
        way.diagram.Build(lengthX, lengthZ, way.cells);
        way.counted = way.tunnel = true;
    }
}

int RouteCounter::Loops(const std::vector<RouteDiagram::Cell>& rails) const
{
    int loops = 1;
    auto usable = [&](int x, int z) {
        return rails[static_cast<std::size_t>(Index({x, z}))].role != Role::Unusable;
    };
    for (int x = 0; x < lengthX; ++x)
        for (int z = 0; z < lengthZ; ++z)
            if (usable(x, z))
                loops += (x + 1 < lengthX && usable(x + 1, z)) + (z + 1 < lengthZ && usable(x, z + 1)) - 1;
    return loops;
}

bool RouteCounter::Reached(const std::vector<RouteDiagram::Cell>& rails, const std::vector<glm::ivec2>& mines)
{
    seen.assign(rails.size(), false);
    next.clear();
    auto reach = [&](glm::ivec2 c)
    {
        if (seen[static_cast<std::size_t>(Index(c))]) return;
        seen[static_cast<std::size_t>(Index(c))] = true;
        next.push_back(c);
    };
    reach(finish);
    while (!next.empty())
    {
        const glm::ivec2 at = next.back();
        next.pop_back();
        if (mines.size() == 2 && (at == mines[0] || at == mines[1]))
            reach(at == mines[0] ? mines[1] : mines[0]);
        for (glm::ivec2 shift : NEIGHBOURS)
            if (OnBoard(at + shift, {lengthX, lengthZ}) &&
                rails[static_cast<std::size_t>(Index(at + shift))].role != Role::Unusable)
                reach(at + shift);
    }
    if (!seen[static_cast<std::size_t>(Index(start))]) return false;
    for (std::size_t i = 0; i < rails.size(); ++i)
        if (rails[i].role == Role::Required && !seen[i]) return false;
    return true;
}

RouteCount RouteCounter::Total() const
{
    RouteCount total = 0;
    for (const Way& way : ways)
        if (way.counted) total = Pathfinder::AddRouteCounts(total, way.diagram.Count());
    return total;
}

std::vector<glm::ivec2> RouteCounter::Route(RouteCount index)
{
    for (Way& way : ways)
    {
        if (!way.counted) continue;
        if (index >= way.diagram.Count())
        {
            index -= way.diagram.Count();
            continue;
        }
        std::vector<std::uint8_t> joins;
        way.diagram.Joins(index, joins, walkHelped ? &helper : nullptr);
        std::vector<glm::ivec2> route = Walk(finish, joins);
        if (way.tunnel)
        {
            // The finish's path ends at the entrance; the rest runs from the other mouth.
            const std::vector<glm::ivec2> after =
                Walk(route.back() == mouths[0] ? mouths[1] : mouths[0], joins);
            route.insert(route.end(), after.begin(), after.end());
        }
        return route;
    }
    throw std::out_of_range("RouteCounter: no route " + Pathfinder::RouteCountText(index) + " past the last");
}

std::vector<glm::ivec2> RouteCounter::Walk(glm::ivec2 from, const std::vector<std::uint8_t>& joins) const
{
    auto joined = [&](glm::ivec2 a, glm::ivec2 b)
    {
        if (b.x < 0 || b.x >= lengthX || b.y < 0 || b.y >= lengthZ) return false;
        const glm::ivec2 low = glm::min(a, b);
        const std::uint8_t bit = a.x != b.x ? RouteDiagram::JOIN_X : RouteDiagram::JOIN_Z;
        return (joins[static_cast<std::size_t>(Index(low))] & bit) != 0;
    };
    // Every cell of a path has two joins and its ends one (none when it is a single cell).
    std::vector<glm::ivec2> walked{from};
    for (glm::ivec2 previous = from, at = from;;)
    {
        glm::ivec2 step = at;
        for (glm::ivec2 shift : NEIGHBOURS)
            if (at + shift != previous && joined(at, at + shift)) step = at + shift;
        if (step == at) return walked;
        if (walked.size() == joins.size()) throw std::logic_error("RouteCounter: the joins run in a ring");
        previous = at;
        at = step;
        walked.push_back(at);
    }
}

} // namespace Pomora::Orevane

/*
 * Builds a level backwards: it designs a solved board, then shuffles it with legal moves, so a way
 * back to the solution exists. Each attempt lays tracks on a Grid, collects them in a Design,
 * furnishes a Level from that and tests it before and after the shuffle. One Random runs through
 * all attempts, so the order of its draws decides what a seed produces, and an added or moved draw
 * changes the levels of existing seeds. Route lists and counts are read from PathFinder's shared
 * state straight after a completion check, before another check can replace them.
 */
#include "Tools/level-tool/LevelGenerator.h"

#include "Project Data/Game/Scripts/GamePlay/PathFinding/CellRecords.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/PathFinder.h"
#include "Tools/level-tool/Random.h"

#include <algorithm>
#include <deque>
#include <set>
#include <string>

namespace LevelTool
{

using namespace Pomora::Orevane;

namespace
{

// Attempts a seed gets before GenerateLevel gives up and throws.
constexpr int ATTEMPTS = 3000;

// Steps between two cells when nothing is in the way. No track can be shorter, which is what lets
// Extend drop a cell early.
int Distance(glm::ivec2 a, glm::ivec2 b)
{
    return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

// Marks which cells tracks have taken while a design is being drawn. Used accepts cells off the
// board and answers false, but Use does not check, so its caller must pass a cell inside.
class Grid
{
public:
    explicit Grid(glm::ivec2 size) : size(size), used(static_cast<std::size_t>(size.x) * size.y, false) {}

    bool Inside(glm::ivec2 c) const { return c.x >= 0 && c.x < size.x && c.y >= 0 && c.y < size.y; }
    bool Used(glm::ivec2 c) const { return Inside(c) && used[Index(c)]; }
    void Use(glm::ivec2 c, bool value) { used[Index(c)] = value; }

    // A cell a track may take next after `from`: free, and touching no track but `from` (and
    // `joining`, the cell a loop heads for), so that tracks never run side by side and offer
    // no shortcuts but the ones designed.
    bool Open(glm::ivec2 c, glm::ivec2 from, glm::ivec2 joining = {-1, -1}) const
    {
        if (!Inside(c) || Used(c)) return false;
        for (glm::ivec2 step : MoveSolver::Swipes())
            if (c + step != from && c + step != joining && Used(c + step)) return false;
        return true;
    }

    glm::ivec2 size;

private:
    // Cells with the same x lie together: on a 6 x 9 board {2, 3} is 2 * 9 + 3 = 21.
    std::size_t Index(glm::ivec2 c) const { return static_cast<std::size_t>(c.x) * size.y + c.y; }
    std::vector<bool> used;
};

// A random track from `from` to `to` of at most `longest` cells, both ends included.
class Track
{
public:
    // A joining track may run beside its target on the way in, as a loop must.
    Track(Random& random, Grid& grid, glm::ivec2 to, int longest, bool joining = false)
        : random(random), grid(grid), to(to), longest(longest), joining(joining)
    {
    }

    // On success the cells are appended, so a route can be built from two tracks, and they stay
    // marked in the grid. On failure the grid is put back. The caller must make sure that from is
    // free, since it is marked without a test and freed again on failure. The step budget is not
    // refilled, so use a new Track for each call.
    bool Lay(glm::ivec2 from, std::vector<glm::ivec2>& cells)
    {
        track = {from};
        grid.Use(from, true);
        if (Extend(from))
        {
            cells.insert(cells.end(), track.begin(), track.end());
            return true;
        }
        for (glm::ivec2 c : track)
            grid.Use(c, false);
        return false;
    }

private:
    // Depth-first search with backtracking: a cell is marked while the search is beyond it and
    // freed when that way fails.
    bool Extend(glm::ivec2 c)
    {
        if (c == to) return true;
        // The budget covers the whole search, not one branch. Once it drops below zero, each
        // caller up the recursion gives up too, so a crowded board cannot hold the search for
        // long.
        if (--budget < 0) return false;
        std::vector<glm::ivec2> options;
        // The target is let through without Open, because a loop ends on a route cell that is
        // already used and could otherwise never arrive.
        for (glm::ivec2 step : MoveSolver::Swipes())
            if (grid.Open(c + step, c, joining ? to : glm::ivec2(-1, -1)) || c + step == to)
                options.push_back(c + step);
        // Shuffling first matters even when the sort follows: the sort is stable, so equally near
        // cells keep their random order.
        random.Shuffle(options);
        // Mostly head for the target, sometimes wander.
        if (random.Below(10) < 7)
            std::stable_sort(options.begin(), options.end(),
                             [this](glm::ivec2 a, glm::ivec2 b)
                             { return Distance(a, to) < Distance(b, to); });
        for (glm::ivec2 next : options)
        {
            // Counts the cells so far, this one and the fewest still needed. With longest 8 and 4
            // cells laid, a cell 3 steps from the target makes 4 + 1 + 3 = 8 and stays; one 4
            // steps away makes 9 and is skipped.
            if (static_cast<int>(track.size()) + 1 + Distance(next, to) > longest) continue;
            track.push_back(next);
            grid.Use(next, true);
            if (Extend(next)) return true;
            grid.Use(next, false);
            track.pop_back();
            if (budget < 0) return false;
        }
        return false;
    }

    Random& random;
    Grid& grid;
    glm::ivec2 to;
    int longest;
    bool joining;
    int budget = 4000;
    std::vector<glm::ivec2> track;
};

// The plan of one attempt, before it becomes a Level. The mines are either absent or exactly two.
// With a Through tunnel the route jumps from one mouth to the other, so neighbours in the list
// need not share a side.
struct Design
{
    std::vector<glm::ivec2> route;    // start first
    std::vector<glm::ivec2> branches; // loops and forks: track off the route
    std::vector<glm::ivec2> mines;
    glm::ivec2 start;
    glm::ivec2 finish;
};

// Consecutive cells of the route between i and j that share a side: no tunnel jump between.
bool Joined(const std::vector<glm::ivec2>& route, std::size_t i, std::size_t j)
{
    // Reads route[j], so j must be a valid index; Loop tests that before calling.
    for (std::size_t k = i; k < j; ++k)
        if (Distance(route[k], route[k + 1]) != 1) return false;
    return true;
}

// A second track between two cells of the route, some way apart along it.
bool Loop(Random& random, Grid& grid, Design& design)
{
    const std::vector<glm::ivec2>& route = design.route;
    if (route.size() < 5) return false;
    // With n route cells, i runs from 1 to n - 4 and j from i + 3 to at most i + 9. For n = 10 and
    // i = 3, j is 6 to 9, and 9 is refused below because it is the finish. Loops thus leave and
    // rejoin the route between its two ends.
    const std::size_t i = 1 + static_cast<std::size_t>(random.Below(static_cast<int>(route.size()) - 4));
    const std::size_t j = i + 3 + static_cast<std::size_t>(random.Below(std::min<int>(6, static_cast<int>(route.size() - i) - 4) + 1));
    if (j >= route.size() - 1 || !Joined(route, i, j)) return false;
    std::vector<glm::ivec2> ways;
    for (glm::ivec2 step : MoveSolver::Swipes())
        if (grid.Open(route[i] + step, route[i])) ways.push_back(route[i] + step);
    if (ways.empty()) return false;
    const glm::ivec2 first = random.Pick(ways);
    std::vector<glm::ivec2> cells;
    // The shortest track has Distance + 1 cells, so this allows 1 to 4 more. A detour on a grid
    // adds cells in twos, so the real excess is 0, 2 or 4.
    if (!Track(random, grid, route[j], Distance(first, route[j]) + 2 + random.Below(4), true).Lay(first, cells))
        return false;
    cells.pop_back(); // the route's own cell
    design.branches.insert(design.branches.end(), cells.begin(), cells.end());
    return true;
}

// A short dead end off the route: a junction that leads nowhere.
bool Fork(Random& random, Grid& grid, Design& design)
{
    // The root is picked from 1 to size - 2, so a fork does not grow from the start or the finish.
    const glm::ivec2 root = design.route[1 + static_cast<std::size_t>(random.Below(static_cast<int>(design.route.size()) - 2))];
    glm::ivec2 at = root;
    const int length = 1 + random.Below(3);
    std::vector<glm::ivec2> cells;
    for (int k = 0; k < length; ++k)
    {
        std::vector<glm::ivec2> ways;
        for (glm::ivec2 step : MoveSolver::Swipes())
            if (grid.Open(at + step, at)) ways.push_back(at + step);
        // A fork that runs out of room is kept at the length it has reached; only one without a
        // single cell counts as failed.
        if (ways.empty()) break;
        at = random.Pick(ways);
        grid.Use(at, true);
        cells.push_back(at);
    }
    design.branches.insert(design.branches.end(), cells.begin(), cells.end());
    return !cells.empty();
}

// Both tunnel mouths on the route, some way apart along it.
bool TunnelOnRoute(Random& random, Design& design)
{
    const int cells = static_cast<int>(design.route.size());
    if (cells < 7) return false;
    // For 10 route cells i is 1 to 4, and for i = 2 j is 6 to 8. At least three cells lie between
    // the mouths, and neither mouth is the start or the finish.
    const int i = 1 + random.Below(cells - 6);
    const int j = i + 4 + random.Below(cells - 2 - (i + 4) + 1);
    if (j >= cells - 1) return false;
    design.mines = {design.route[static_cast<std::size_t>(i)], design.route[static_cast<std::size_t>(j)]};
    return true;
}

// Whether a gold bar stands on the route between the tunnel's mouths.
bool GoldInTunnelStretch(const Design& design, const Level& level)
{
    auto at = [&](glm::ivec2 c) { return std::find(design.route.begin(), design.route.end(), c) - design.route.begin(); };
    const auto i = std::min(at(design.mines[0]), at(design.mines[1])), j = std::max(at(design.mines[0]), at(design.mines[1]));
    for (auto k = i + 1; k < j; ++k)
    {
        const glm::ivec2 c = design.route[static_cast<std::size_t>(k)];
        if (level.extraProps[c.x].ints[c.y] == static_cast<int>(ExtraProperty::Gold)) return true;
    }
    return false;
}

// Fills route, start and finish, and mines only for a Through tunnel; DesignRoute picks the mouths
// of other tunnels afterwards. A failure may leave the grid and the design half filled, so the
// whole attempt must be dropped.
bool DesignTrack(Random& random, const GeneratorParams& params, Grid& grid, Design& design)
{
    const glm::ivec2 size = params.size;
    design.start = {random.Below(size.x), 0};
    design.finish = {random.Below(size.x), size.y - 1};
    // Larger boards get longer, more winding tracks.
    const int cells = size.x * size.y;
    // Cells allowed beyond the shortest track. A 6 x 9 board has 54 cells, so slack is 5 plus 0 to
    // 6.
    const int slack = cells / 10 + random.Below(std::max(2, cells / 8) + 1);
    if (!params.mines || params.tunnel != Tunnel::Through)
    {
        design.route.clear();
        return Track(random, grid, design.finish, Distance(design.start, design.finish) + 1 + slack)
            .Lay(design.start, design.route);
    }
    // The tunnel joins a track from the start with one to the finish.
    const glm::ivec2 low{random.Below(size.x), 1 + random.Below(std::max(1, size.y / 2 - 1))};
    // The mouths lie in different halves: for size.y = 9, low.y is 1 to 3 and high.y is 4 to 7,
    // clear of the start's row 0 and the finish's row 8.
    const glm::ivec2 high{random.Below(size.x),
                          size.y / 2 + random.Below(std::max(1, size.y - 1 - size.y / 2))};
    if (Distance(low, high) < 3 || low == design.start || high == design.finish) return false;
    design.route.clear();
    if (!Track(random, grid, low, Distance(design.start, low) + 1 + slack / 2)
             .Lay(design.start, design.route))
        return false;
    // The first track was laid without regard to high and may cover or touch it. Passing high as
    // its own from exempts no neighbour, so the second half must begin clear of the first.
    if (grid.Used(high) || !grid.Open(high, high)) return false;
    if (!Track(random, grid, design.finish, Distance(high, design.finish) + 1 + slack / 2)
             .Lay(high, design.route))
        return false;
    design.mines = {low, high};
    return true;
}

// The order matters: the mouths, loops and forks are all chosen from the finished route, and the
// branches need its cells marked in the grid.
bool DesignRoute(Random& random, const GeneratorParams& params, Design& design)
{
    Grid grid(params.size);
    if (!DesignTrack(random, params, grid, design)) return false;
    if (params.mines && params.tunnel != Tunnel::Through && !TunnelOnRoute(random, design)) return false;
    // A few tries for each: most pairs of route cells have no room for a track between them.
    constexpr int TRIES = 30;
    auto add = [&](int count, bool (*branch)(Random&, Grid&, Design&))
    {
        for (int k = 0; k < count; ++k)
        {
            // Tries are counted afresh for each branch. Running out on one of them fails the
            // design, so a level has all the loops and forks asked for.
            int tries = 0;
            while (!branch(random, grid, design))
                if (++tries == TRIES) return false;
        }
        return true;
    };
    return add(params.loops, Loop) && add(params.forks, Fork);
}

// Every tile that can move can be reached by the hole.
bool MovablePartConnected(const Level& level)
{
    // Static tiles and cells with gold or a mine do not count as movable, so they act as walls for
    // the search.
    auto mobile = [&](glm::ivec2 c)
    {
        const int type = level.items[c.x].ints[c.y];
        return type != static_cast<int>(CellType::Static) && level.extraProps[c.x].ints[c.y] == 0;
    };
    std::vector<glm::ivec2> all;
    for (int x = 0; x < level.size.x; ++x)
        for (int z = 0; z < level.size.y; ++z)
            if (mobile({x, z})) all.push_back({x, z});
    // A flood fill from the first movable cell. There is always one, because Furnish places the
    // empty cell on a cell without an extra property before it calls this.
    std::set<std::pair<int, int>> reached{{all[0].x, all[0].y}};
    std::deque<glm::ivec2> queue{all[0]};
    while (!queue.empty())
    {
        const glm::ivec2 c = queue.front();
        queue.pop_front();
        for (glm::ivec2 step : MoveSolver::Swipes())
        {
            const glm::ivec2 n = c + step;
            if (n.x >= 0 && n.x < level.size.x && n.y >= 0 && n.y < level.size.y && mobile(n) &&
                reached.insert({n.x, n.y}).second)
                queue.push_back(n);
        }
    }
    return reached.size() == all.size();
}

// Turns the design into a solved board: rails first, then mines and gold on them, then the
// remaining cells at random. False means that the design lacks room or breaks a rule, and the
// attempt is dropped.
bool Furnish(Random& random, const GeneratorParams& params, const Design& design, Level& level)
{
    const glm::ivec2 size = params.size;
    level = Level();
    level.isLevelCorrect = true;
    level.size = size;
    level.start = design.start;
    level.finish = design.finish;
    // -1 marks a cell not yet furnished; the search for free cells below relies on it, and each
    // one has a type by the end.
    level.items.assign(size.x, Level::IntArray{std::vector<std::int32_t>(size.y, -1)});
    level.extraProps.assign(size.x, Level::IntArray{std::vector<std::int32_t>(size.y, 0)});
    auto set = [&](glm::ivec2 c, CellType type) { level.items[c.x].ints[c.y] = static_cast<int>(type); };

    std::vector<glm::ivec2> inner;
    for (glm::ivec2 c : design.route)
    {
        set(c, CellType::Rails);
        // Gold is kept off the mouths because a cell holds one extra property, so a bar there
        // would erase the mine.
        if (c != design.start && c != design.finish &&
            std::find(design.mines.begin(), design.mines.end(), c) == design.mines.end())
            inner.push_back(c);
    }
    for (glm::ivec2 c : design.branches)
        set(c, CellType::Rails);
    for (glm::ivec2 mine : design.mines)
        level.extraProps[mine.x].ints[mine.y] = static_cast<int>(ExtraProperty::Mine);
    if (static_cast<int>(inner.size()) < params.gold) return false;
    // Spread along the track: one bar in each of as many equal stretches.
    for (int i = 0; i < params.gold; ++i)
    {
        // With 10 inner cells and 3 bars the stretches are 0-2, 3-5 and 6-9. The test above
        // guarantees at least as many cells as bars, so no stretch is empty.
        const int begin = i * static_cast<int>(inner.size()) / params.gold;
        const int end = (i + 1) * static_cast<int>(inner.size()) / params.gold;
        const glm::ivec2 bar = inner[begin + random.Below(end - begin)];
        level.extraProps[bar.x].ints[bar.y] = static_cast<int>(ExtraProperty::Gold);
    }
    // A trap must have gold between its mouths, which a route through the tunnel would pass by; a
    // shortcut must have none.
    if (params.mines && params.tunnel != Tunnel::Through &&
        GoldInTunnelStretch(design, level) != (params.tunnel == Tunnel::Trap))
        return false;

    std::vector<glm::ivec2> free;
    for (int x = 0; x < size.x; ++x)
        for (int z = 0; z < size.y; ++z)
            if (level.items[x].ints[z] < 0) free.push_back({x, z});
    if (static_cast<int>(free.size()) < params.statics + 1 + params.spare) return false;
    random.Shuffle(free);
    for (std::size_t i = 0; i < free.size(); ++i)
    {
        // With 3 statics and 2 spare, the shuffled cells 0-2 become static, 3 the hole, 4-5 loose
        // rails and the rest plain movable tiles.
        const int k = static_cast<int>(i);
        set(free[i], k < params.statics                   ? CellType::Static
                     : k == params.statics                ? CellType::Empty
                     : k <= params.statics + params.spare ? CellType::Rails
                                                          : CellType::Movable);
    }
    return MovablePartConnected(level);
}

// One character per cell for its type. Two tiles of the same type swapped give the same key, so
// such arrangements count as one.
std::string Key(const PlayingField& field)
{
    std::string key;
    for (int x = 0; x < field.LengthX(); ++x)
        for (int z = 0; z < field.LengthZ(); ++z)
            key.push_back(static_cast<char>('0' + static_cast<int>(field(x, z)->Type())));
    return key;
}

// Legal moves from the solved arrangement, never straight back and, while possible, never
// to an arrangement seen before.
void Shuffle(Random& random, int moves, Level& level)
{
    // Works on a copy, so the caller's level changes only in itemsShuffled at the end. Each move
    // can be taken back, so the same moves in reverse solve the level.
    Level solved = level;
    solved.itemsShuffled = solved.items;
    RecordBoard board(std::move(solved));
    glm::ivec2 hole = board.field.FindEmptyCell();
    std::set<std::string> seen{Key(board.field)};
    glm::ivec2 last{0, 0};
    for (int step = 0; step < moves; ++step)
    {
        std::vector<glm::ivec2> options, fresh;
        for (glm::ivec2 swipe : MoveSolver::Swipes())
        {
            if (swipe == -last || !board.field.IsMoveAlowed(hole, swipe)) continue;
            options.push_back(swipe);
            // Tries the swipe, looks at the arrangement and takes the move back, so the board is
            // unchanged when the options are weighed.
            const glm::ivec2 moved = board.field.Move(hole, swipe);
            if (!seen.count(Key(board.field))) fresh.push_back(swipe);
            board.field.Move(moved, -swipe);
        }
        // The hole may sit where the only way out is straight back; the shuffle then ends with
        // fewer moves than asked for.
        if (options.empty()) break;
        last = random.Pick(fresh.empty() ? options : fresh);
        hole = board.field.Move(hole, last);
        seen.insert(Key(board.field));
    }
    level.itemsShuffled = ArrangementTable(board.field);
}

// Judges the arrangement in itemsShuffled, so GenerateLevel copies items there before the first
// call. It must be true before the shuffle and false after it.
bool Solved(const Level& level)
{
    RecordBoard board(level);
    Pathfinder::Path route;
    return PathFinder::IsLevelCompleted(board.level, board.field, route);
}

// On the solved design: a shortcut's tunnel is taken by some route, a trap's by none.
bool TunnelKeepsItsPart(const GeneratorParams& params, const Level& level)
{
    // A Through tunnel needs no test here, because its route was built across the jump.
    if (!params.mines || params.tunnel == Tunnel::Through) return true;
    RecordBoard board(level);
    Pathfinder::Path route;
    bool taken = false;
    // A path takes the tunnel where two cells in a row are both mines. An unfinished board gives
    // no paths and would pass for a trap, so GenerateLevel checks Solved first.
    if (PathFinder::IsLevelCompleted(board.level, board.field, route))
        for (const Pathfinder::Path& path : PathFinder::Candidates())
            for (int k = 0; k + 1 < path.Count() && !taken; ++k)
                taken = board.field[path[k]]->IsMine() && board.field[path[k + 1]]->IsMine();
    return taken == (params.tunnel == Tunnel::Shortcut);
}

} // namespace

// Plays the swipes from the shuffled board and counts the routes on the result; 0 if they do not
// complete the level. Swipes are not tested for legality, so pass a solution found for this same
// level.
Pathfinder::RouteCount RoutesAfter(const Level& level, const std::vector<glm::ivec2>& swipes)
{
    RecordBoard board(level);
    glm::ivec2 hole = board.field.FindEmptyCell();
    for (glm::ivec2 swipe : swipes)
        hole = board.field.Move(hole, swipe);
    Pathfinder::Path route;
    if (!PathFinder::IsLevelCompleted(board.level, board.field, route)) return 0;
    return PathFinder::CandidateCount();
}

// The tests run from cheap to costly: design, completion checks, the shuffle, and only then the
// solver. The first attempt to pass them all is returned.
GeneratedLevel GenerateLevel(const GeneratorParams& params)
{
    if (params.size.x < 2 || params.size.y < 2 || params.size.x > MAX_BOARD_SIDE ||
        params.size.y > MAX_BOARD_SIDE)
        throw GeneratorError("the board must be at least 2 x 2 and at most " + std::to_string(MAX_BOARD_SIDE) +
                             " x " + std::to_string(MAX_BOARD_SIDE));
    Random random(params.seed);
    for (int attempt = 1; attempt <= ATTEMPTS; ++attempt)
    {
        Design design;
        GeneratedLevel generated;
        if (!DesignRoute(random, params, design) || !Furnish(random, params, design, generated.level))
            continue;
        Level& level = generated.level;
        level.itemsShuffled = level.items;
        if (!Solved(level) || !TunnelKeepsItsPart(params, level)) continue;
        Shuffle(random, params.shuffle, level);
        // The shuffle may end on a solved board, which would leave nothing to play. Skipped
        // attempts are dropped only here, after their last draw from random, so attempt 40 draws
        // the same numbers whether or not the earlier ones were skipped.
        if (Solved(level) || attempt < params.firstAttempt) continue;
        generated.solution = MoveSolver::Solve(level, params.bound);
        const int moves = static_cast<int>(generated.solution.swipes.size());
        // A solution not marked exact is refused even if its length fits, since the move limits
        // are meant for the fewest swipes.
        if (!generated.solution.exact || moves < params.minMoves || moves > params.maxMoves) continue;
        // Routes are counted on the board as the solution leaves it, not on the design, because
        // movable rails may end up elsewhere.
        generated.routes = RoutesAfter(level, generated.solution.swipes);
        if (generated.routes < params.minRoutes || generated.routes > params.maxRoutes) continue;
        generated.attempt = attempt;
        return generated;
    }
    throw GeneratorError("no attempt of seed " + std::to_string(params.seed) + " met the parameters");
}

} // namespace LevelTool

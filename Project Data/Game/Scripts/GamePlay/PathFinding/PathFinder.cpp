// The completion check: counts the candidate routes on frontier diagrams and picks one; the
// step-by-step form searches from the finish and the gold bars and chains their paths.

#include "Project Data/Game/Scripts/GamePlay/PathFinding/PathFinder.h"

#include "Project Data/Game/Scripts/GamePlay/LevelSystem/MissingObjectError.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/PathFinderState.h"

#include <algorithm>
#include <iostream>
#include <random>
#include <stdexcept>

namespace Pomora::Orevane
{

using Pathfinder::ComplexPath;
using Pathfinder::Path;
using Pathfinder::PathNode;
using Pathfinder::RouteCount;
using Pathfinder::StationaryPoint;

// One per thread: the game's hints search on a worker while the board checks on the main thread.
PathFinderState& PathFinderState::Get()
{
    // The level, playing field, check, random source and log sink all live in this per-thread
    // object, so what one thread sets or checks is not seen by another.
    static thread_local PathFinderState state;
    return state;
}

namespace
{

void DefaultLog(const std::string& line)
{
    std::cerr << line << '\n';
}

// Gives the field stored by address in the last check on this thread, so that field must still be
// alive whenever a caller gets here.
const PlayingField& LastPlayground()
{
    const PlayingField* playground = PathFinderState::Get().playground;
    if (!playground) throw MissingObjectError("PathFinder: no playing field, no level was checked yet");
    return *playground;
}

} // namespace

// Takes effect for the calling thread alone. An empty source is allowed: Pick then installs the
// fixed-seed one at the next draw.
void PathFinder::SetRandomSource(RandomSource source)
{
    PathFinderState::Get().random = std::move(source);
}

void PathFinder::SetLogSink(LogSink sink)
{
    PathFinderState::Get().log = std::move(sink);
}

// The generator is held inside the returned function and advances with each draw, so equal seeds
// give equal sequences. The count must not be 0, since it is a divisor.
PathFinder::RandomSource PathFinder::SeededRandomSource(std::uint64_t seed)
{
    return [generator = std::mt19937_64(seed)](RouteCount count) mutable
    {
        // Draws past the last whole multiple of count are thrown back, so every index is as likely.
        const RouteCount limit = ~RouteCount{0} - ~RouteCount{0} % count;
        // Scaled down to a top value of 255 and a count of 10, the limit is 255 - 5 = 250: draws
        // 250 to 255 are repeated, and each index 0 to 9 keeps exactly 25 draws.
        RouteCount draw;
        do
            draw = RouteCount{generator()} << 64 | generator();
        while (draw >= limit);
        return draw % count;
    };
}

// The count must be at least 1, so callers return before this when they have no candidate. The
// index is checked because a source set from outside may return anything, and it goes straight
// into a list or the diagram.
RouteCount PathFinder::Pick(RouteCount count)
{
    PathFinderState& state = PathFinderState::Get();
    if (!state.random) state.random = SeededRandomSource(5489u);
    const RouteCount index = state.random(count);
    if (index >= count)
        throw std::out_of_range("PathFinder: the random source gave " + Pathfinder::RouteCountText(index) +
                                " outside [0, " + Pathfinder::RouteCountText(count) + ")");
    return index;
}

// The path's nodes live in the check's arena. Sharing ownership of it keeps them valid once the
// state drops that check.
Path PathFinder::Handed(Path path)
{
    path.owner = PathFinderState::Get().check->arena;
    return path;
}

// Stores the level and field even when the answer is false, so the mine queries work after a
// failed check. Resetting the picked kind first means a check that fails leaves no candidates from
// the one before.
bool PathFinder::Prepare(const Level& level, const PlayingField& playground, Path& completePath)
{
    PathFinderState& state = PathFinderState::Get();
    state.level = &level;
    state.playground = &playground;
    state.picked = PathFinderState::Picked::Nothing;
    completePath = Path();
    return playground[level.finish]->Type() == CellType::Rails;
}

bool PathFinder::IsLevelCompleted(const Level& level, const PlayingField& playground, Path& completePath)
{
    if (!Prepare(level, playground, completePath)) return false;
    if (!RouteCounter::Handles(level, playground)) return Enumerate(completePath);
    PathFinderState& state = PathFinderState::Get();
    // Routes handed out from an earlier enumeration hold their own share of its arena, so they
    // survive this.
    state.check.reset();
    state.counter.Count(level, playground);
    const RouteCount count = state.counter.Total();
    if (count == 0) return false;
    state.picked = PathFinderState::Picked::FromDiagram;
    completePath = RouteThrough(state.counter.Route(Pick(count)));
    return true;
}

bool PathFinder::EnumerateRoutes(const Level& level, const PlayingField& playground, Path& completePath)
{
    return Prepare(level, playground, completePath) && Enumerate(completePath);
}

// Searches from the finish first. With no gold bars those paths are already whole routes;
// otherwise paths from the bars are added, sorted by their ends and chained from finish to start,
// and one surviving chain is picked.
bool PathFinder::Enumerate(Path& completePath)
{
    PathFinderState& state = PathFinderState::Get();
    const Level& level = *state.level;
    CreateMatrix();
    PathFinderCheck& check = *state.check;
    if (!check.finish) throw MissingObjectError("PathFinder: the level's finish is its start");
    try
    {
        Search(*check.finish);
        if (check.paths.empty()) return false;
        // Only the start and the finish are stationary here, so there is nothing to chain.
        if (check.stationaryPoints.size() == 2)
        {
            state.picked = PathFinderState::Picked::FromPaths;
            completePath = Handed(check.paths[static_cast<std::size_t>(Pick(check.paths.size()))]->Clone());
            return true;
        }
        // The start needs no search of its own: chains grow from the finish, and the paths that
        // end at the start close them.
        for (const StationaryPoint* point : check.stationaryPoints)
            if (point->Coords() != level.start && point->Coords() != level.finish) Search(*point);
    }
    catch (const LoneMineEntrance& lone)
    {
        if (!state.log) state.log = DefaultLog;
        state.log("[PathFinder] The mine entrance at (" + std::to_string(lone.coords.x) + ", " +
                  std::to_string(lone.coords.y) + ") has no partner; the level counts as not solved");
        return false;
    }

    SortPaths();
    // The chain has to be in the list before it is processed, because ProcessPaths removes it from
    // there if it comes to a dead end.
    for (Path* path : check.finishPaths)
    {
        ComplexPath& chain = check.arena->NewChain(ComplexPath(*path));
        check.complexPaths.push_back(&chain);
        ProcessPaths(chain);
    }
    if (check.complexPaths.empty()) return false;
    // A chain can reach the start and still miss a bar. With bars A and B, finish-A-start is
    // dropped here for lacking B.
    std::erase_if(check.complexPaths,
                  [&check](const ComplexPath* chain)
                  {
                      return std::any_of(check.stationaryPoints.begin(), check.stationaryPoints.end(),
                                         [chain](const StationaryPoint* point)
                                         { return !chain->ContainsStationaryPoint(*point); });
                  });
    if (check.complexPaths.empty()) return false;
    state.picked = PathFinderState::Picked::FromChains;
    completePath = Handed(
        check.complexPaths[static_cast<std::size_t>(Pick(check.complexPaths.size()))]->MakeCompletePath());
    return true;
}

// Start and finish are tested before gold, so a bar on either cell does not change its type. Each
// route gets an arena of its own and does not depend on the state's check.
Path PathFinder::RouteThrough(const std::vector<glm::ivec2>& cells)
{
    // The route's own nodes and points; nothing else of the board is made.
    const PathFinderState& state = PathFinderState::Get();
    const Level& level = *state.level;
    auto arena = std::make_shared<Pathfinder::PathArena>();
    Path route;
    for (glm::ivec2 coords : cells)
    {
        const StationaryPoint* point = nullptr;
        if (coords == level.start)
            point = &arena->NewPoint(coords, StationaryPoint::Type::Start);
        else if (coords == level.finish)
            point = &arena->NewPoint(coords, StationaryPoint::Type::Finish);
        else if ((*state.playground)[coords]->HasGoldBar())
            point = &arena->NewPoint(coords, StationaryPoint::Type::Gold);
        route.AddNode(point ? arena->NewNode(*point) : arena->NewNode(coords));
    }
    route.owner = std::move(arena);
    return route;
}

// Paths are told apart by the identity of their end points. One running straight from finish to
// start lands in no list, as it would pass over the bars, and neither does one that leads back to
// the finish.
void PathFinder::SortPaths()
{
    PathFinderCheck& check = *PathFinderState::Get().check;
    for (Path* path : check.paths)
    {
        const StationaryPoint* first = path->First().StationaryPoint();
        const StationaryPoint* last = path->Last().StationaryPoint();
        if (first == check.finish && last != check.start)
            check.finishPaths.push_back(path);
        else if (last == check.start && first != check.finish)
            check.startPaths.push_back(path);
        else if (last != check.finish && last != check.start)
            check.goldPaths.push_back(path);
    }
}

// Extends a chain depth first with every path that fits. The first fit grows the chain itself, so
// the later ones are tested against and cloned from the snapshot. If A-B and A-start both fit
// finish-A, the original becomes finish-A-B and a clone becomes finish-A-start.
void PathFinder::ProcessPaths(ComplexPath& complexPath)
{
    PathFinderCheck& check = *PathFinderState::Get().check;
    const ComplexPath snapshot = complexPath.Clone();
    int n = 0;
    for (Path* gold : check.goldPaths)
        if (snapshot.ValidateNextPath(*gold))
        {
            ComplexPath& chain = GrowChain(n++, complexPath, snapshot);
            chain.AddPath(*gold);
            ProcessPaths(chain);
        }
    // A path to the start completes the chain, so there is no further recursion.
    for (Path* start : check.startPaths)
        if (snapshot.ValidateNextPath(*start)) GrowChain(n++, complexPath, snapshot).AddPath(*start);
    if (n == 0)
    {
        // Identifiers are unique and a dead chain is the newest in the list.
        auto found = std::find_if(check.complexPaths.rbegin(), check.complexPaths.rend(),
                                  [&complexPath](const ComplexPath* chain)
                                  { return chain->Id() == complexPath.Id(); });
        // A reverse iterator's base is one element further on, so stepping once before taking it
        // lands on the found chain itself.
        if (found != check.complexPaths.rend()) check.complexPaths.erase(std::next(found).base());
    }
}

// Chains sit in the arena and the list holds pointers, so adding a clone leaves the references
// held by outer recursion levels valid.
ComplexPath& PathFinder::GrowChain(int n, ComplexPath& complexPath, const ComplexPath& snapshot)
{
    if (n == 0) return complexPath;
    PathFinderCheck& check = *PathFinderState::Get().check;
    ComplexPath& clone = check.arena->NewChain(snapshot.Clone());
    check.complexPaths.push_back(&clone);
    return clone;
}

// Looks the cells up on the last checked field, so the path should come from that same field.
bool PathFinder::HasMines(const Path& path)
{
    const PlayingField& playground = LastPlayground();
    for (int i = 0; i < path.Count(); ++i)
        if (playground[path[i]]->IsMine()) return true;
    return false;
}

// Routes run finish first, so travel step t is node Count - 1 - t. With five nodes and the first
// entrance met at step 2, the lists get three and two positions; with no entrance, everything is
// in the first.
std::pair<std::vector<glm::vec3>, std::vector<glm::vec3>>
PathFinder::PathWithMineToPositions(const Path& path)
{
    const PlayingField& playground = LastPlayground();
    const std::vector<glm::vec3> travel = path.ReversePathToPositions();
    std::pair<std::vector<glm::vec3>, std::vector<glm::vec3>> split;
    bool reached = false;
    for (std::size_t t = 0; t < travel.size(); ++t)
    {
        // Everything after the first entrance met goes to the second list; when the finish
        // itself carries the entrance, that list stays empty.
        (reached ? split.second : split.first).push_back(travel[t]);
        if (!reached && playground[path[path.Count() - 1 - static_cast<int>(t)]]->IsMine()) reached = true;
    }
    return split;
}

// Lists the candidates in the order Pick's index refers to. Diagram routes are rebuilt one by one
// from the stored counter, level and field, so both objects must still exist and the cost grows
// with the total.
std::vector<Path> PathFinder::Candidates()
{
    PathFinderState& state = PathFinderState::Get();
    std::vector<Path> candidates;
    if (state.picked == PathFinderState::Picked::FromPaths)
        for (const Path* path : state.check->paths)
            candidates.push_back(Handed(path->Clone()));
    if (state.picked == PathFinderState::Picked::FromChains)
        for (const ComplexPath* chain : state.check->complexPaths)
            candidates.push_back(Handed(chain->MakeCompletePath()));
    if (state.picked == PathFinderState::Picked::FromDiagram)
        for (RouteCount index = 0; index < state.counter.Total(); ++index)
            candidates.push_back(RouteThrough(state.counter.Route(index)));
    return candidates;
}

// Reads the size without building any path, so it is the cheap question to ask before Candidates.
// It is 0 after a check that failed.
RouteCount PathFinder::CandidateCount()
{
    const PathFinderState& state = PathFinderState::Get();
    switch (state.picked)
    {
    case PathFinderState::Picked::FromPaths:
        return state.check->paths.size();
    case PathFinderState::Picked::FromChains:
        return state.check->complexPaths.size();
    case PathFinderState::Picked::FromDiagram:
        return state.counter.Total();
    default:
        return 0;
    }
}

} // namespace Pomora::Orevane

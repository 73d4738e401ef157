// Graph building and the depth-first search from one stationary point.

#include "Project Data/Game/Scripts/GamePlay/PathFinding/PathFinderState.h"

#include <algorithm>
#include <array>

namespace Pomora::Orevane
{

using Pathfinder::Path;
using Pathfinder::PathDirection;
using Pathfinder::PathLink;
using Pathfinder::PathNode;
using Pathfinder::StationaryPoint;

namespace
{

// This order decides which exit of a junction keeps the original path and which get clones, and so
// the order of the entries in the check's path list.
constexpr std::array<PathDirection, 4> DIRECTIONS{PathDirection::Up, PathDirection::Down, PathDirection::Left,
                                                  PathDirection::Right};

// Usable only once CreateMatrix has built the check, because the pointer is dereferenced without a
// test.
PathFinderCheck& Check()
{
    return *PathFinderState::Get().check;
}

const PlayingField::Cell& CellAt(glm::ivec2 coords)
{
    return *(*PathFinderState::Get().playground)[coords];
}

glm::ivec2 TunnelPartner(glm::ivec2 coords)
{
    // CreateMatrix collects the entrances column by column, so mines[0] is the one with the
    // smaller x, or the smaller z within one column.
    const std::vector<glm::ivec2>& mines = Check().mineCoords;
    if (mines.size() < 2) throw LoneMineEntrance{coords};
    return coords == mines[0] ? mines[1] : mines[0];
}

} // namespace

// The y of the result is the board's z, and Up is towards growing z. None gives a zero shift,
// which leaves the coordinates where they are.
glm::ivec2 PathFinder::GetDirectionShift(PathDirection direction)
{
    switch (direction)
    {
    case PathDirection::Left:
        return {-1, 0};
    case PathDirection::Right:
        return {1, 0};
    case PathDirection::Up:
        return {0, 1};
    case PathDirection::Down:
        return {0, -1};
    default:
        return {0, 0};
    }
}

glm::ivec2 PathFinder::GetNeighbourCoords(glm::ivec2 coords, PathDirection direction)
{
    return coords + GetDirectionShift(direction);
}

PathDirection PathFinder::GetOppositeDirection(PathDirection direction)
{
    switch (direction)
    {
    case PathDirection::Left:
        return PathDirection::Right;
    case PathDirection::Right:
        return PathDirection::Left;
    case PathDirection::Up:
        return PathDirection::Down;
    case PathDirection::Down:
        return PathDirection::Up;
    default:
        return PathDirection::None;
    }
}

bool PathFinder::ValidateCoords(glm::ivec2 coords)
{
    const glm::ivec2 size = PathFinderState::Get().level->size;
    return coords.x >= 0 && coords.x < size.x && coords.y >= 0 && coords.y < size.y;
}

PathDirection PathFinder::FromToDirection(const PathNode& node1, const PathNode& node2)
{
    // Two entrances give None even when they stand side by side, so a step between them is
    // recorded as a tunnel step. Otherwise (2, 3) to (2, 4) gives Up, and cells that are not
    // neighbours give None.
    if (CellAt(node1.Coords()).IsMine() && CellAt(node2.Coords()).IsMine()) return PathDirection::None;
    for (PathDirection direction : DIRECTIONS)
        if (node2.Coords() - node1.Coords() == GetDirectionShift(direction)) return direction;
    return PathDirection::None;
}

bool PathFinder::ValidateDirection(const Path& path, const PathNode& node, PathDirection direction,
                                   PathNode*& neighbourNode)
{
    neighbourNode = nullptr;
    const glm::ivec2 coords = GetNeighbourCoords(node.Coords(), direction);
    // The bounds come first because the cell lookup throws outside the board. On this exit
    // neighbourNode stays null.
    if (!ValidateCoords(coords) || CellAt(coords).Type() != CellType::Rails) return false;
    PathFinderCheck& check = Check();
    neighbourNode = check.pathMatrix[coords];
    const PathDirection back = GetOppositeDirection(direction);
    for (int i = 0; i < neighbourNode->Count(); ++i)
    {
        const PathLink& link = (*neighbourNode)[i];
        // Refuses a step this very path has already made in the current search. Links store the
        // direction back to the node they were entered from, hence the comparison with the
        // opposite direction. A cloned path has another address, so links left by the path it was
        // cloned from do not stop it.
        if (link.point == check.target && link.direction == back && link.path == &path)
        {
            neighbourNode = nullptr;
            return false;
        }
    }
    return true;
}

void PathFinder::CreateMatrix()
{
    PathFinderState& state = PathFinderState::Get();
    const Level& level = *state.level;
    const PlayingField& playground = *state.playground;
    // Needs state.level and state.playground to be set already. The nodes start without links, so
    // searches of an earlier check cannot influence ValidateDirection.
    state.check = std::make_unique<PathFinderCheck>(level);
    PathFinderCheck& check = *state.check;
    for (int x = 0; x < playground.LengthX(); ++x)
        for (int z = 0; z < playground.LengthZ(); ++z)
        {
            const glm::ivec2 coords{x, z};
            const PlayingField::Cell& cell = *playground(x, z);
            if (cell.IsMine()) check.mineCoords.push_back(coords);
            const StationaryPoint* point = nullptr;
            // Start and finish are tested before gold, so a gold bar on either cell adds no second
            // stationary point there.
            if (coords == level.start)
                point = check.start = &check.arena->NewPoint(coords, StationaryPoint::Type::Start);
            else if (coords == level.finish)
                point = check.finish = &check.arena->NewPoint(coords, StationaryPoint::Type::Finish);
            else if (cell.HasGoldBar())
                point = &check.arena->NewPoint(coords, StationaryPoint::Type::Gold);
            if (point) check.stationaryPoints.push_back(point);
            // Cells that are not rails get a node too, so a lookup inside the board finds one
            // whatever the cell type.
            check.pathMatrix(x, z) = point ? &check.arena->NewNode(*point) : &check.arena->NewNode(coords);
        }
}

void PathFinder::Search(const StationaryPoint& target)
{
    PathFinderCheck& check = Check();
    // Must be set before the recursion: ProcessingNode stamps the target on every link it adds,
    // and ValidateDirection uses it to tell this search's links from those of earlier searches.
    check.target = &target;
    Path& path = check.arena->NewPath();
    check.paths.push_back(&path);
    PathNode& node = *check.pathMatrix[target.Coords()];
    path.AddNode(node);
    ProcessingNode(path, node, nullptr);
}

// Extends the path by one node and recurses into each exit. A path stays in the list when it
// reaches a stationary point and is removed when it meets itself or has nowhere to go. A null
// prevNode marks the starting node, which Search has already added and which must not end the path
// although it is a stationary point.
void PathFinder::ProcessingNode(Path& path, PathNode& currentNode, PathNode* prevNode)
{
    PathFinderCheck& check = Check();
    if (prevNode)
    {
        // Tested before AddNode, since afterwards the node would always be found. This is what
        // ends the recursion on rails that form a ring.
        if (path.ContainsNode(currentNode))
        {
            RemovePath(path);
            return;
        }
        path.AddNode(currentNode);
        currentNode.AddLink(*check.target, FromToDirection(currentNode, *prevNode), path);
        // The path ends at the first stationary point it meets, so a finished path has one at each
        // end and none in between.
        for (const StationaryPoint* point : check.stationaryPoints)
            if (point->Coords() == currentNode.Coords()) return;
    }

    // Taken before any branch runs, because the first branch extends the path in place. With A, B
    // walked and exits C and D, the path grows to A, B, C and onwards, while D starts from the
    // copy A, B.
    const Path snapshot = path.Clone();
    int branches = 0;
    for (PathDirection direction : DIRECTIONS)
    {
        PathNode* next = nullptr;
        const bool ok = ValidateDirection(path, currentNode, direction, next);
        if (next == prevNode || !ok) continue;
        Branch(branches, path, snapshot, *next, currentNode);
    }
    // The tunnel is one more exit beside the four directions. Its far mouth is not tested for
    // Rails, and the prevNode test keeps the path from going straight back through.
    if (CellAt(currentNode.Coords()).IsMine())
    {
        PathNode* next = check.pathMatrix[TunnelPartner(currentNode.Coords())];
        if (next != prevNode) Branch(branches, path, snapshot, *next, currentNode);
    }
    // The count covers exits tried, not exits that succeeded. A branch that fails has already
    // removed its own path, so only a node without exits removes it here.
    if (branches == 0) RemovePath(path);
}

void PathFinder::Branch(int& branches, Path& path, const Path& snapshot, PathNode& next,
                        PathNode& currentNode)
{
    Path* branch = &path;
    // The first exit goes on in the given path; each later one gets its own copy of the snapshot,
    // appended to the list before it is explored.
    if (branches > 0)
    {
        PathFinderCheck& check = Check();
        branch = &check.arena->NewPath(snapshot.Clone());
        check.paths.push_back(branch);
    }
    ProcessingNode(*branch, next, &currentNode);
    ++branches;
}

void PathFinder::RemovePath(Path& path)
{
    // The path that dies is the one being extended, which is the newest in the list, so
    // the search runs from the back.
    std::vector<Path*>& paths = Check().paths;
    auto found = std::find(paths.rbegin(), paths.rend(), &path);
    // A reverse iterator's base() lies one element further on, so the step by std::next makes it
    // point at the found entry itself. Only the pointer leaves the list; links on the nodes keep
    // the path's address.
    if (found != paths.rend()) paths.erase(std::next(found).base());
}

} // namespace Pomora::Orevane

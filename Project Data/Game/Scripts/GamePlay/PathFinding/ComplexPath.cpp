/*
 * Links paths end to end into a chain and can flatten it into one path. A chain keeps pointers to
 * its paths, which must therefore outlive it and its clones. AddPath checks nothing, so
 * ValidateNextPath is the test to make before it. Nodes and paths are compared by address
 * throughout.
 */
#include "Project Data/Game/Scripts/GamePlay/PathFinding/ComplexPath.h"

#include "Project Data/Game/Scripts/GamePlay/PathFinding/PathNode.h"

#include <algorithm>
#include <stdexcept>

namespace Pathfinder
{

std::int32_t ComplexPath::COUNTER = 0;

namespace
{

std::int32_t TakeId(std::int32_t& counter)
{
    std::int32_t id = counter;
    // Identifiers are only compared, so the counter wraps instead of overflowing.
    counter = static_cast<std::int32_t>(static_cast<std::uint32_t>(counter) + 1u);
    return id;
}

} // namespace

ComplexPath::ComplexPath() : id(TakeId(COUNTER)) {}

ComplexPath::ComplexPath(Path& initialPath) : id(TakeId(COUNTER)), paths{&initialPath} {}

PathNode& ComplexPath::First() const
{
    if (paths.empty()) throw std::out_of_range("ComplexPath: the chain holds no path");
    return paths.front()->First();
}

PathNode& ComplexPath::Last() const
{
    if (paths.empty()) throw std::out_of_range("ComplexPath: the chain holds no path");
    return paths.back()->Last();
}

bool ComplexPath::ValidateNextPath(const Path& path) const
{
    // Last throws on an empty chain, so a first path has to come from the constructor or AddPath
    // without this test.
    if (&path.First() != &Last()) return false;
    if (std::find(paths.begin(), paths.end(), &path) != paths.end()) return false;
    // The inner index starts at 1 because path[0] is the joint, which the chain already holds.
    for (const Path* member : paths)
        for (int i = 0; i < member->Count(); ++i)
            for (int j = 1; j < path.Count(); ++j)
                if (&(*member)[i] == &path[j]) return false;
    return true;
}

bool ComplexPath::ContainsStationaryPoint(const StationaryPoint& point) const
{
    if (First().StationaryPoint() == &point) return true;
    for (const Path* member : paths)
        if (member->Last().StationaryPoint() == &point || member->First().StationaryPoint() == &point)
            return true;
    return false;
}

ComplexPath ComplexPath::Clone() const
{
    // The default constructor takes the fresh identifier; just the list of pointers is copied.
    ComplexPath clone;
    clone.paths = paths;
    return clone;
}

Path ComplexPath::MakeCompletePath() const
{
    Path complete;
    for (std::size_t k = 0; k < paths.size(); ++k)
    {
        const Path& member = *paths[k];
        // Each path but the last leaves out its end node, which the next one repeats: A-B-C and
        // C-D give A, B, C, D.
        for (int i = 0; i < member.Count(); ++i)
            if (k + 1 == paths.size() || i != member.Count() - 1) complete.AddNode(member[i]);
    }
    return complete;
}

} // namespace Pathfinder

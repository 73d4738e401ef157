#pragma once

#include "Project Data/Game/Scripts/GamePlay/PathFinding/ComplexPath.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/Path.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/PathNode.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/StationaryPoint.h"

#include <deque>
#include <utility>

namespace Pathfinder
{

// Owns every object one completion check makes. Nothing is freed before the whole arena
// goes, so no address is reused while anything of the check can still be compared.
class PathArena
{
public:
    template <class... Args> StationaryPoint& NewPoint(Args&&... args)
    {
        return points.emplace_back(std::forward<Args>(args)...);
    }
    template <class... Args> PathNode& NewNode(Args&&... args)
    {
        return nodes.emplace_back(std::forward<Args>(args)...);
    }
    Path& NewPath(Path path = {}) { return paths.emplace_back(std::move(path)); }
    ComplexPath& NewChain(ComplexPath chain) { return chains.emplace_back(std::move(chain)); }

private:
    std::deque<StationaryPoint> points;
    std::deque<PathNode> nodes;
    std::deque<Path> paths;
    std::deque<ComplexPath> chains;
};

} // namespace Pathfinder

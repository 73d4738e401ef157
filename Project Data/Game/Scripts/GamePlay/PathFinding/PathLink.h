#pragma once

#include "Project Data/Game/Scripts/GamePlay/PathFinding/PathDirection.h"

namespace Pathfinder
{

class Path;
class StationaryPoint;

// What a search left on a node: the point it started from, the direction (seen from the
// node) of the node the path came from, None for a step through the mine tunnel, and the
// path that entered.
class PathLink
{
public:
    const StationaryPoint* point = nullptr;
    PathDirection direction = PathDirection::None;
    const Path* path = nullptr;
};

} // namespace Pathfinder

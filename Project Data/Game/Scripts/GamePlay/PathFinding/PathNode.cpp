/*
 * Keeps the links that searches leave on a node, in the order they were added and with
 * bounds-checked reading. Points and paths are held by address, so they must live as long as the
 * links are read.
 */
#include "Project Data/Game/Scripts/GamePlay/PathFinding/PathNode.h"

#include "Project Data/Game/Scripts/GamePlay/PathFinding/StationaryPoint.h"

#include <stdexcept>
#include <string>

namespace Pathfinder
{

PathNode::PathNode(const Pathfinder::StationaryPoint& stationaryPoint)
    : coords(stationaryPoint.Coords()), stationaryPoint(&stationaryPoint)
{
}

const PathLink& PathNode::operator[](int i) const
{
    if (i < 0 || i >= Count())
        throw std::out_of_range("PathNode: no link " + std::to_string(i) + " of " + std::to_string(Count()));
    return directions[static_cast<std::size_t>(i)];
}

void PathNode::AddLink(const Pathfinder::StationaryPoint& point, PathDirection direction, const Path& path)
{
    directions.push_back(PathLink{&point, direction, &path});
}

} // namespace Pathfinder

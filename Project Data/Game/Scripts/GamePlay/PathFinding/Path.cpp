/*
 * Reads an ordered list of node pointers by index, from both ends, by membership and as world
 * positions. The end accessors go through the checked index operator, and the reversed positions
 * are the forward ones turned round. Copies share the nodes and the owner behind them.
 */
#include "Project Data/Game/Scripts/GamePlay/PathFinding/Path.h"

#include "Project Data/Game/Scripts/GamePlay/PathFinding/PathNode.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Pathfinder
{

namespace
{

glm::vec3 Position(const PathNode& node)
{
    return {static_cast<float>(node.Coords().x), 0.0f, static_cast<float>(node.Coords().y)};
}

} // namespace

PathNode& Path::operator[](int i) const
{
    if (i < 0 || i >= Count())
        throw std::out_of_range("Path: no node " + std::to_string(i) + " of " + std::to_string(Count()));
    return *pathNodes[static_cast<std::size_t>(i)];
}

PathNode& Path::First() const
{
    // An empty path throws std::out_of_range here, and in Last() through index -1.
    return (*this)[0];
}

PathNode& Path::Last() const
{
    return (*this)[Count() - 1];
}

bool Path::ContainsNode(const PathNode& node) const
{
    // Compares addresses, so a different node on the same cell does not match.
    return std::find(pathNodes.begin(), pathNodes.end(), &node) != pathNodes.end();
}

Path Path::Clone() const
{
    return *this;
}

std::vector<glm::vec3> Path::PathToPositions() const
{
    std::vector<glm::vec3> positions;
    positions.reserve(pathNodes.size());
    for (const PathNode* node : pathNodes)
        positions.push_back(Position(*node));
    return positions;
}

std::vector<glm::vec3> Path::ReversePathToPositions() const
{
    std::vector<glm::vec3> positions = PathToPositions();
    std::reverse(positions.begin(), positions.end());
    return positions;
}

} // namespace Pathfinder

#pragma once

#include "Project Data/Game/Scripts/GamePlay/PathFinding/PathLink.h"

#include <glm/vec2.hpp>

#include <vector>

namespace Pathfinder
{

// One node of the rail graph, one per cell and check. Nodes are compared by identity, so
// they cannot be copied.
class PathNode
{
public:
    PathNode() = default;
    explicit PathNode(glm::ivec2 coords) : coords(coords) {}
    explicit PathNode(const Pathfinder::StationaryPoint& stationaryPoint);
    PathNode(const PathNode&) = delete;
    PathNode& operator=(const PathNode&) = delete;

    glm::ivec2 Coords() const { return coords; }
    bool IsStationaryPoint() const { return stationaryPoint != nullptr; }
    const Pathfinder::StationaryPoint* StationaryPoint() const { return stationaryPoint; }

    int Count() const { return static_cast<int>(directions.size()); }
    const PathLink& operator[](int i) const;
    void AddLink(const Pathfinder::StationaryPoint& point, PathDirection direction, const Path& path);

private:
    glm::ivec2 coords{0, 0};
    const Pathfinder::StationaryPoint* stationaryPoint = nullptr;
    std::vector<PathLink> directions;
};

} // namespace Pathfinder

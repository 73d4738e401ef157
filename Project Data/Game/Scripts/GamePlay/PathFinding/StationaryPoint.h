#pragma once

#include <glm/vec2.hpp>

#include <cstdint>

namespace Pathfinder
{

// A cell the route must reach: the start, the finish or a gold bar. Points are compared by
// identity, so they cannot be copied.
class StationaryPoint
{
public:
    enum class Type : std::int32_t
    {
        Start = 1,
        Finish = 2,
        Gold = 3,
    };

    StationaryPoint(glm::ivec2 coords, Type pointType) : coords(coords), pointType(pointType) {}
    StationaryPoint(const StationaryPoint&) = delete;
    StationaryPoint& operator=(const StationaryPoint&) = delete;

    glm::ivec2 Coords() const { return coords; }
    Type PointType() const { return pointType; }

private:
    glm::ivec2 coords;
    Type pointType;
};

} // namespace Pathfinder

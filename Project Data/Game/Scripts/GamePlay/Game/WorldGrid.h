#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cmath>

namespace Pomora::Orevane
{

// A cell (x, z) stands at (x, 0, z); one grid step is one world unit.
inline glm::vec3 GridPoint(glm::ivec2 index)
{
    return {static_cast<float>(index.x), 0.0f, static_cast<float>(index.y)};
}

// The cell under a world point, halves going to the even neighbour.
inline glm::ivec2 GridIndexOf(glm::vec3 point)
{
    return {static_cast<int>(std::nearbyint(point.x)), static_cast<int>(std::nearbyint(point.z))};
}

} // namespace Pomora::Orevane

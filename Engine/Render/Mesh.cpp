/*
 * Checks a mesh's arrays against each other and measures its bounding box.
 */
#include "Engine/Render/Mesh.h"

#include <algorithm>
#include <glm/common.hpp>

namespace Engine
{

bool Mesh::IsValid() const
{
    const std::size_t n = positions.size();
    if (normals.size() != n || colors.size() != n || uvs.size() != n || indices.size() % 3 != 0) return false;
    return std::all_of(indices.begin(), indices.end(), [n](std::uint32_t i) { return i < n; });
}

Mesh::Bounds Mesh::GetBounds() const
{
    if (positions.empty()) return {};
    // Starts from the first point, not zero, or a mesh away from the origin would get a box
    // reaching back to it.
    Bounds b{positions.front(), positions.front()};
    for (const glm::vec3& p : positions)
    {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

} // namespace Engine

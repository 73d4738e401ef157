#pragma once

#include "Engine/Color.h"
#include "Engine/Render/NamedRegistry.h"

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine
{

// Triangle mesh in model space. Every vertex has a position, a normal, a colour (multiplied by the
// material colour, so one model can carry several tints) and a texture coordinate. Meshes are
// immutable once registered; renderers share them by pointer.
struct Mesh
{
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<Engine::Color> colors;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices; // three per triangle

    std::size_t VertexCount() const { return positions.size(); }
    std::size_t TriangleCount() const { return indices.size() / 3; }

    // True when every attribute array matches the positions and every index points at a vertex.
    bool IsValid() const;

    struct Bounds
    {
        glm::vec3 min{0.0f};
        glm::vec3 max{0.0f};
    };
    Bounds GetBounds() const;
};

// Meshes by name; a name can be bound to a builder so the model is made on first use.
using MeshRegistry = NamedRegistry<Mesh>;

} // namespace Engine

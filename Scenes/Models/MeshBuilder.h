#pragma once

#include "Engine/Render/Mesh.h"

#include <glm/mat4x4.hpp>

#include <string>
#include <vector>

namespace Scenes::Models
{

// Assembles a model from coloured primitives. Each primitive is placed through the current
// transform (Push/Pop like a pen), so parts can be built at the origin and moved into place.
class MeshBuilder
{
public:
    explicit MeshBuilder(std::string name);

    void Push(const glm::mat4& transform); // applied after the current one
    void Pop();

    // Axis-aligned box, flat faces.
    void Box(glm::vec3 center, glm::vec3 size, Engine::Color color);
    // Box with every edge rounded by `radius`, smooth normals: reads as a soft, chunky block.
    void RoundedBox(glm::vec3 center, glm::vec3 size, float radius, Engine::Color color, int segments = 3);
    // Box narrowing (or widening) from a bottom footprint to a top footprint, flat faces: ingots, cart
    // bodies.
    void TaperedBox(glm::vec3 base, glm::vec2 bottomSize, glm::vec2 topSize, float height,
                    Engine::Color color);
    // Upright cylinder or truncated cone from `base` up by `height`; smooth sides, flat caps.
    void Cylinder(glm::vec3 base, float bottomRadius, float topRadius, float height, int sides,
                  Engine::Color color, bool smooth = true);
    // Cylinder lying along x, for wheels and logs.
    void CylinderX(glm::vec3 center, float radius, float length, int sides, Engine::Color color);
    // Low-poly ball (subdivided octahedron) with faceted shading; `scale` squashes it.
    void Ball(glm::vec3 center, glm::vec3 scale, int detail, Engine::Color color, bool faceted = true);
    // The upper half of a faceted ball, open below: for mounds whose lower half is in the ground.
    void Dome(glm::vec3 center, glm::vec3 scale, int detail, Engine::Color color);
    // Six-sided double cone standing in for a ball only a few pixels across (a berry, a petal):
    // as round there as the ball, at a third of its triangles.
    void Bead(glm::vec3 center, glm::vec3 scale, Engine::Color color);
    // Thin three-sided stalk, open at both ends (the ground and what it carries close them).
    void Stalk(glm::vec3 base, float radius, float height, Engine::Color color);
    // Flat triangle / quad, normal from the winding (counter-clockwise seen from the front).
    void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, Engine::Color color);
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, Engine::Color color);
    // The same quad turned to face `outward`, whatever order the corners come in.
    void QuadFacing(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward,
                    Engine::Color color);
    // Extrudes a convex polygon of (x, z) points from y0 to y1; the points run clockwise when drawn
    // with x to the right and z upwards, as the board is seen.
    void Prism(const std::vector<glm::vec2>& outline, float y0, float y1, Engine::Color color);

    Engine::Mesh Build() &&;

private:
    std::uint32_t Vertex(glm::vec3 position, glm::vec3 normal, Engine::Color color);
    void Index(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void Octants(glm::vec3 center, glm::vec3 scale, int detail, Engine::Color color, bool faceted,
                 bool lowerHalf);

    Engine::Mesh mesh_;
    std::vector<glm::mat4> stack_;
};

// Shorthands for placing parts.
glm::mat4 Translate(glm::vec3 offset);
glm::mat4 RotateY(float degrees);
glm::mat4 RotateX(float degrees);
glm::mat4 RotateZ(float degrees);
glm::mat4 Scale(glm::vec3 factors);

} // namespace Scenes::Models

/*
 * Turns simple solids into the parallel vertex arrays and triangle list of one mesh. Every shape
 * ends in Vertex and Index, which both read the transform on top of the stack, so a shape has to
 * be emitted completely between its Push and Pop. Flat faces go through Triangle or Quad, which
 * give each face its own vertices and normal; smooth shapes work out normals themselves and call
 * Vertex directly. Triangles wind counter-clockwise seen from outside. Build moves the mesh out
 * and ends the builder's use.
 */
#include "Scenes/Models/MeshBuilder.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <cmath>
#include <numbers>

namespace Scenes::Models
{

using Engine::Color;

glm::mat4 Translate(glm::vec3 offset)
{
    return glm::translate(glm::mat4(1.0f), offset);
}
// Positive angles turn +z towards +x; likewise RotateX turns +y towards +z, and RotateZ turns +x
// towards +y.
glm::mat4 RotateY(float degrees)
{
    return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), {0, 1, 0});
}
glm::mat4 RotateX(float degrees)
{
    return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), {1, 0, 0});
}
glm::mat4 RotateZ(float degrees)
{
    return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), {0, 0, 1});
}
// No factor may be zero: Vertex inverts the matrix to transform normals, and a flattened one has
// no inverse.
glm::mat4 Scale(glm::vec3 factors)
{
    return glm::scale(glm::mat4(1.0f), factors);
}

// The identity at the bottom lets the stack's top be read before any Push.
MeshBuilder::MeshBuilder(std::string name) : stack_{glm::mat4(1.0f)}
{
    mesh_.name = std::move(name);
}

// The new transform acts on points first and the enclosing ones after it, so nested parts are
// placed in their parent's coordinates.
void MeshBuilder::Push(const glm::mat4& transform)
{
    stack_.push_back(stack_.back() * transform);
}

// The bottom identity is never removed, so a surplus Pop does nothing.
void MeshBuilder::Pop()
{
    if (stack_.size() > 1) stack_.pop_back();
}

std::uint32_t MeshBuilder::Vertex(glm::vec3 position, glm::vec3 normal, Color color)
{
    const glm::mat4& m = stack_.back();
    mesh_.positions.push_back(glm::vec3(m * glm::vec4(position, 1.0f)));
    // The inverse transpose keeps normals perpendicular under uneven scaling: with Scale({2, 1,
    // 1}) a normal along (1, 1, 0) becomes one along (0.5, 1, 0), as the stretched surface needs.
    mesh_.normals.push_back(glm::normalize(glm::inverseTranspose(glm::mat3(m)) * normal));
    mesh_.colors.push_back(color);
    mesh_.uvs.emplace_back(0.0f, 0.0f);
    return static_cast<std::uint32_t>(mesh_.positions.size() - 1);
}

// Expects corners counter-clockwise from outside in local space. The mirror test reads the current
// transform, which must still be the one the three vertices were added under.
void MeshBuilder::Index(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    // A mirroring transform turns the winding inside out; keep triangles facing outwards.
    if (glm::determinant(glm::mat3(stack_.back())) < 0.0f) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

// The corners must not lie on one line, since their cross product would be zero and could not be
// normalised. The normal is found in local space, and Vertex transforms it.
void MeshBuilder::Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, Color color)
{
    const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    Index(Vertex(a, n, color), Vertex(b, n, color), Vertex(c, n, color));
}

// The normal comes from a, b and c alone, so d must lie in their plane and those three must span
// an area. The split runs along a to c.
void MeshBuilder::Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, Color color)
{
    const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    const std::uint32_t i0 = Vertex(a, n, color), i1 = Vertex(b, n, color), i2 = Vertex(c, n, color),
                        i3 = Vertex(d, n, color);
    Index(i0, i1, i2);
    Index(i0, i2, i3);
}

// Accepts corners in either direction round the face; outward need only point to the correct side,
// and its length is irrelevant. For (0,0,0), (1,0,0), (1,0,1) the cross product is (0,-1,0), so an
// outward of +y reverses the order.
void MeshBuilder::QuadFacing(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward,
                             Color color)
{
    if (glm::dot(glm::cross(b - a, c - a), outward) < 0.0f)
        Quad(a, d, c, b, color);
    else
        Quad(a, b, c, d, color);
}

void MeshBuilder::Box(glm::vec3 center, glm::vec3 size, Color color)
{
    TaperedBox(center - glm::vec3(0, size.y * 0.5f, 0), {size.x, size.z}, {size.x, size.z}, size.y, color);
}

// The base is the centre of the bottom face, and the sizes are full widths along x and z. Keep all
// of them above zero: a face shrunk to a line has no normal.
void MeshBuilder::TaperedBox(glm::vec3 base, glm::vec2 bottomSize, glm::vec2 topSize, float height,
                             Color color)
{
    const glm::vec2 b = bottomSize * 0.5f, t = topSize * 0.5f;
    auto p = [&](const glm::vec2& half, float sx, float y, float sz)
    { return base + glm::vec3(sx * half.x, y, sz * half.y); };
    Quad(p(t, -1, height, -1), p(t, -1, height, 1), p(t, 1, height, 1), p(t, 1, height, -1), color);
    Quad(p(b, -1, 0, -1), p(b, 1, 0, -1), p(b, 1, 0, 1), p(b, -1, 0, 1), color);
    Quad(p(b, -1, 0, 1), p(b, 1, 0, 1), p(t, 1, height, 1), p(t, -1, height, 1), color);
    Quad(p(b, 1, 0, -1), p(b, -1, 0, -1), p(t, -1, height, -1), p(t, 1, height, -1), color);
    Quad(p(b, 1, 0, 1), p(b, 1, 0, -1), p(t, 1, height, -1), p(t, 1, height, 1), color);
    Quad(p(b, -1, 0, -1), p(b, -1, 0, 1), p(t, -1, height, 1), p(t, -1, height, -1), color);
}

// Needs at least one segment. Each face is a grid of 2 * (segments + 1) points a side, so two
// segments give 36 vertices and 50 triangles per face.
void MeshBuilder::RoundedBox(glm::vec3 center, glm::vec3 size, float radius, Color color, int segments)
{
    const glm::vec3 h = size * 0.5f;
    // A radius beyond the smallest half-size would turn the inner box inside out and give clamp
    // reversed limits.
    radius = std::min({radius, h.x, h.y, h.z});
    // Grid coordinates along one axis: the rounded bands at both ends, the flat middle in one span.
    auto coords = [&](float half)
    {
        // For half = 0.475, radius = 0.11 and two segments this yields -0.475, -0.42, -0.365,
        // 0.365, 0.42, 0.475.
        std::vector<float> c;
        for (int k = 0; k <= segments; ++k)
            c.push_back(-half + radius * static_cast<float>(k) / static_cast<float>(segments));
        for (int k = 0; k <= segments; ++k)
            c.push_back(half - radius + radius * static_cast<float>(k) / static_cast<float>(segments));
        return c;
    };
    const glm::vec3 inner = h - glm::vec3(radius);
    auto place = [&](glm::vec3 q, glm::vec3 faceNormal, std::uint32_t& index)
    {
        // Each point is pulled to the nearest spot on the inner box, then pushed out by the
        // radius, which rounds edges and corners alike. Neighbouring faces get matching positions
        // and normals along their shared edge, so no seam shows in the shading. The face normal
        // serves only when the radius is practically zero.
        const glm::vec3 core = glm::clamp(q, -inner, inner);
        glm::vec3 d = q - core;
        const glm::vec3 n = glm::length(d) > 1e-6f ? glm::normalize(d) : faceNormal;
        index = Vertex(center + core + n * radius, n, color);
    };
    // Six faces: for each, two in-face axes (u, v) and the outward axis w with its sign.
    const std::array<std::array<int, 3>, 3> axes{{{0, 1, 2}, {1, 2, 0}, {2, 0, 1}}};
    for (const auto& [w, u, v] : axes)
        for (float sign : {1.0f, -1.0f})
        {
            const std::vector<float> cu = coords(h[u]);
            const std::vector<float> cv = coords(h[v]);
            std::vector<std::uint32_t> grid(cu.size() * cv.size());
            glm::vec3 faceNormal(0.0f);
            faceNormal[w] = sign;
            for (std::size_t i = 0; i < cu.size(); ++i)
                for (std::size_t j = 0; j < cv.size(); ++j)
                {
                    glm::vec3 q;
                    q[w] = sign * h[w];
                    q[u] = cu[i];
                    q[v] = cv[j];
                    place(q, faceNormal, grid[i * cv.size() + j]);
                }
            for (std::size_t i = 0; i + 1 < cu.size(); ++i)
                for (std::size_t j = 0; j + 1 < cv.size(); ++j)
                {
                    const std::uint32_t a = grid[i * cv.size() + j], b = grid[(i + 1) * cv.size() + j],
                                        c = grid[(i + 1) * cv.size() + j + 1],
                                        d = grid[i * cv.size() + j + 1];
                    // (u, v, w) is right-handed, so u-then-v winds counter-clockwise seen from +w.
                    if (sign > 0)
                    {
                        Index(a, b, c);
                        Index(a, c, d);
                    }
                    else
                    {
                        Index(a, c, b);
                        Index(a, d, c);
                    }
                }
        }
}

// Stands on base and rises along +y, needing at least three sides and a non-zero height. With
// smooth off, the bottom radius must also be above zero, because each side's normal is taken from
// its bottom edge.
void MeshBuilder::Cylinder(glm::vec3 base, float bottomRadius, float topRadius, float height, int sides,
                           Color color, bool smooth)
{
    const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(sides);
    // The upward part of the side normal: 0 for a straight cylinder, 1 for a cone as tall as its
    // bottom radius.
    const float slope = (bottomRadius - topRadius) / height;
    auto ring = [&](int i, float r, float y)
    { return base + glm::vec3(std::sin(step * i) * r, y, std::cos(step * i) * r); };
    auto sideNormal = [&](float angle)
    { return glm::normalize(glm::vec3(std::sin(angle), slope, std::cos(angle))); };
    for (int i = 0; i < sides; ++i)
    {
        const glm::vec3 b0 = ring(i, bottomRadius, 0), b1 = ring(i + 1, bottomRadius, 0);
        const glm::vec3 t0 = ring(i, topRadius, height), t1 = ring(i + 1, topRadius, height);
        if (smooth)
        {
            const glm::vec3 n0 = sideNormal(step * i), n1 = sideNormal(step * (i + 1));
            const std::uint32_t a = Vertex(b0, n0, color), b = Vertex(b1, n1, color),
                                c = Vertex(t1, n1, color), d = Vertex(t0, n0, color);
            Index(a, b, c);
            Index(a, c, d);
        }
        else if (topRadius > 1e-5f)
            Quad(b0, b1, t1, t0, color);
        else
            Triangle(b0, b1, t0, color);
        // Caps have their own flat-shaded vertices even when the side is smooth, which keeps the
        // rim crisp. A radius of zero gets no cap, as its triangles would have no area.
        if (topRadius > 1e-5f) Triangle(base + glm::vec3(0, height, 0), t0, t1, color);
        if (bottomRadius > 1e-5f) Triangle(base, b1, b0, color);
    }
}

void MeshBuilder::CylinderX(glm::vec3 center, float radius, float length, int sides, Color color)
{
    // Turning by -90 degrees about z lays +y along +x; starting half a length back centres the
    // result.
    Push(Translate(center) * RotateZ(-90.0f));
    Cylinder({0, -length * 0.5f, 0}, radius, radius, length, sides, color, true);
    Pop();
}

void MeshBuilder::Ball(glm::vec3 center, glm::vec3 scale, int detail, Color color, bool faceted)
{
    Octants(center, scale, detail, color, faceted, true);
}

void MeshBuilder::Dome(glm::vec3 center, glm::vec3 scale, int detail, Color color)
{
    Octants(center, scale, detail, color, true, false);
}

// Starts from an octahedron and splits each triangle into four per level, so a full ball has 8 *
// 4^detail triangles: 32 at detail 1, 128 at 2. Scale components must be positive, as a negative
// one would mirror the shape without Index noticing. Without the lower half the underside is left
// open.
void MeshBuilder::Octants(glm::vec3 center, glm::vec3 scale, int detail, Color color, bool faceted,
                          bool lowerHalf)
{
    std::vector<std::array<glm::vec3, 3>> triangles;
    const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    for (float sx : {1.0f, -1.0f})
        for (float sy : {1.0f, -1.0f})
            for (float sz : {1.0f, -1.0f})
            {
                if (sy < 0 && !lowerHalf) continue;
                std::array<glm::vec3, 3> t{x * sx, y * sy, z * sz};
                // An odd number of negative axes mirrors the octant, so two corners are swapped to
                // keep it facing outwards.
                if (sx * sy * sz < 0) std::swap(t[1], t[2]);
                triangles.push_back(t);
            }
    for (int level = 0; level < detail; ++level)
    {
        std::vector<std::array<glm::vec3, 3>> finer;
        for (const auto& [a, b, c] : triangles)
        {
            // Normalising pushes each edge's midpoint onto the unit sphere; scaling waits until
            // the end. Midpoints on the equator keep y = 0, so a dome's rim stays level.
            const glm::vec3 ab = glm::normalize(a + b), bc = glm::normalize(b + c),
                            ca = glm::normalize(c + a);
            finer.push_back({a, ab, ca});
            finer.push_back({ab, b, bc});
            finer.push_back({ca, bc, c});
            finer.push_back({ab, bc, ca});
        }
        triangles = std::move(finer);
    }
    for (const auto& [a, b, c] : triangles)
    {
        const glm::vec3 pa = center + a * scale, pb = center + b * scale, pc = center + c * scale;
        // Smooth normals divide by the scale, because a squashed ball's surface faces more towards
        // its short axis than the direction from its centre suggests.
        if (faceted)
            Triangle(pa, pb, pc, color);
        else
            Index(Vertex(pa, glm::normalize(a / scale), color), Vertex(pb, glm::normalize(b / scale), color),
                  Vertex(pc, glm::normalize(c / scale), color));
    }
}

void MeshBuilder::Bead(glm::vec3 center, glm::vec3 scale, Color color)
{
    constexpr int sides = 6;
    const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(sides);
    // A double cone covers less than the ball it stands in for: grown to show as large.
    const glm::vec3 grown = scale * glm::vec3(1.05f, 1.25f, 1.05f);
    const glm::vec3 top = center + glm::vec3(0, grown.y, 0), bottom = center - glm::vec3(0, grown.y, 0);
    for (int i = 0; i < sides; ++i)
    {
        const glm::vec3 a = center + glm::vec3(std::sin(step * i), 0, std::cos(step * i)) * grown;
        const glm::vec3 b = center + glm::vec3(std::sin(step * (i + 1)), 0, std::cos(step * (i + 1))) * grown;
        Triangle(a, b, top, color);
        Triangle(b, a, bottom, color);
    }
}

// Three sides and no caps, six triangles in all, so the top should be covered by whatever it
// carries.
void MeshBuilder::Stalk(glm::vec3 base, float radius, float height, Color color)
{
    const float step = 2.0f * std::numbers::pi_v<float> / 3.0f;
    for (int i = 0; i < 3; ++i)
    {
        const glm::vec3 a = base + glm::vec3(std::sin(step * i), 0, std::cos(step * i)) * radius;
        const glm::vec3 b = base + glm::vec3(std::sin(step * (i + 1)), 0, std::cos(step * (i + 1))) * radius;
        Quad(a, b, b + glm::vec3(0, height, 0), a + glm::vec3(0, height, 0), color);
    }
}

// The outline holds (x, z) points and must run counter-clockwise seen from above, with y1 above
// y0, or the faces point inwards. An example is (-1,1), (1,1), (1,-1), (-1,-1). Fewer than three
// points add nothing.
void MeshBuilder::Prism(const std::vector<glm::vec2>& outline, float y0, float y1, Color color)
{
    const std::size_t n = outline.size();
    if (n < 3) return;
    for (std::size_t i = 0; i < n; ++i)
    {
        const glm::vec2 a = outline[i], b = outline[(i + 1) % n];
        Quad({a.x, y0, a.y}, {b.x, y0, b.y}, {b.x, y1, b.y}, {a.x, y1, a.y}, color);
    }
    // Fans: fine for the convex outlines the models use.
    for (std::size_t i = 1; i + 1 < n; ++i)
    {
        Triangle({outline[0].x, y1, outline[0].y}, {outline[i].x, y1, outline[i].y},
                 {outline[i + 1].x, y1, outline[i + 1].y}, color);
        Triangle({outline[0].x, y0, outline[0].y}, {outline[i + 1].x, y0, outline[i + 1].y},
                 {outline[i].x, y0, outline[i].y}, color);
    }
}

// Callable only on an rvalue, hence std::move(b).Build() at the call sites; the arrays are moved
// out, not copied.
Engine::Mesh MeshBuilder::Build() &&
{
    return std::move(mesh_);
}

} // namespace Scenes::Models

#pragma once

#include "Engine/Render/GL/GpuCache.h"
#include "Engine/Render/GL/PixelRect.h"

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine::GL
{

// A mesh's bounding sphere in the world.
struct Sphere
{
    glm::vec3 centre;
    float radius;
};

inline Sphere WorldSphere(const glm::mat4& model, const GpuCache::GpuMesh& mesh)
{
    const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                  glm::length(glm::vec3(model[2]))});
    return {glm::vec3(model * glm::vec4(mesh.centre, 1.0f)), mesh.radius * scale};
}

// A mesh's bounding box in the world, along the world's axes: tighter than the sphere for the
// flat, square blocks a board is made of.
struct Box
{
    glm::vec3 low, high;
    bool Empty() const { return low.x > high.x || low.y > high.y || low.z > high.z; }
};

inline Box WorldBox(const glm::mat4& model, const GpuCache::GpuMesh& mesh)
{
    const glm::vec3 centre = glm::vec3(model * glm::vec4(mesh.centre, 1.0f));
    const glm::vec3 half = glm::abs(glm::vec3(model[0])) * mesh.halfSize.x +
                           glm::abs(glm::vec3(model[1])) * mesh.halfSize.y +
                           glm::abs(glm::vec3(model[2])) * mesh.halfSize.z;
    return {centre - half, centre + half};
}

// The cells of a width × height grid (the screen, the shadow map) a box covers seen through
// `viewProjection`, a cell more each way; all of them when part of the box is behind the eye.
inline PixelRect BoxOnGrid(const Box& box, const glm::mat4& viewProjection, int width, int height)
{
    glm::vec2 low(INFINITY), high(-INFINITY);
    for (int corner = 0; corner < 8; ++corner)
    {
        const glm::vec3 p((corner & 1) ? box.high.x : box.low.x, (corner & 2) ? box.high.y : box.low.y,
                          (corner & 4) ? box.high.z : box.low.z);
        const glm::vec4 clip = viewProjection * glm::vec4(p, 1.0f);
        if (!(clip.w > 1e-4f)) return {0, 0, width, height}; // behind the eye, or no number at all
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        low = glm::min(low, ndc);
        high = glm::max(high, ndc);
    }
    const glm::vec2 size(static_cast<float>(width), static_cast<float>(height));
    return PixelRect::Around((low * 0.5f + 0.5f) * size, (high * 0.5f + 0.5f) * size, width, height);
}

// The six planes of a view, to tell whether a bounding sphere or box can show in it.
class Frustum
{
public:
    explicit Frustum(const glm::mat4& m)
    {
        const glm::mat4 t = glm::transpose(m);
        planes_ = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
        for (glm::vec4& p : planes_)
            p /= glm::length(glm::vec3(p));
    }
    bool Touches(const Sphere& sphere) const
    {
        for (const glm::vec4& p : planes_)
            if (glm::dot(glm::vec3(p), sphere.centre) + p.w < -sphere.radius) return false;
        return true;
    }
    bool Touches(const Box& box) const
    {
        // Out when the corner furthest along a plane's inward normal is still outside it.
        for (const glm::vec4& p : planes_)
            if (glm::dot(glm::vec3(p), glm::mix(box.low, box.high, glm::step(0.0f, glm::vec3(p)))) + p.w <
                0.0f)
                return false;
        return true;
    }

private:
    std::array<glm::vec4, 6> planes_;
};

} // namespace Engine::GL

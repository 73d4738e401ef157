#pragma once

#include "Engine/Render/DrawList.h"
#include "Engine/Render/GL/GpuCache.h"

#include <glm/mat4x4.hpp>

namespace Engine::GL
{

// Pixels of a frame, origin bottom-left; x1 and y1 are one past the last column and row.
struct PixelRect
{
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    int Width() const { return x1 - x0; }
    int Height() const { return y1 - y0; }
    bool operator==(const PixelRect&) const = default;
    // The smallest rectangle holding both.
    void Add(const PixelRect& other);
    // Wider by `by` pixels on each side, within a frame of the given size.
    PixelRect Grown(int by, int width, int height) const;
};

// The part of the screen where one camera's picture of `now` can differ from its picture of
// `was` (same camera, same sun): the screen boxes of the meshes that came, went, moved or were
// recoloured, and of the ground their shadows can fall on. Empty when the meshes are the same.
// `shadowReach` is how far (world units) round a caster's box its shadow may still be felt; a
// negative one means no shadows are drawn.
PixelRect ChangedArea(const DrawList& was, const DrawList& now, const CameraView& camera, int width, int height,
                      GpuCache& cache, float shadowReach);

// The view matrix of only that part of the screen, for culling what cannot reach it.
glm::mat4 ViewOfArea(const glm::mat4& viewProjection, const PixelRect& area, int width, int height);

} // namespace Engine::GL

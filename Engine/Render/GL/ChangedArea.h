#pragma once

#include "Engine/Render/DrawList.h"
#include "Engine/Render/GL/GpuCache.h"
#include "Engine/Render/GL/PixelRect.h"

#include <glm/mat4x4.hpp>

namespace Engine::GL
{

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

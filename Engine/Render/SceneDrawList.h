#pragma once

#include "Engine/Render/DrawList.h"

namespace Engine
{

class Scene;

// Everything the scene shows this frame, for a frame of the given size in pixels: cameras in
// depth order (render-texture cameras first), the sun, visible mesh renderers, and the
// interface of every root canvas in drawing order.
DrawList CollectDrawList(const Scene& scene, int width, int height);

} // namespace Engine

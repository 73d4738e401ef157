#pragma once

#include "Engine/Render/DrawList.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace Engine
{

// Whether two draw lists look at their meshes the same way: cameras, sun and background.
bool SameView(const DrawList& a, const DrawList& b);
// Whether two interface items draw the same (pictures changed in place aside).
bool SameUiDraw(const UiDraw& a, const UiDraw& b);
// Whether two draw lists show the same 3D scene: the same view of the same meshes.
bool SameScene(const DrawList& a, const DrawList& b);

// The last picture a window showed, kept as the draw list that made it, so a loop can tell
// whether the next frame would show anything new and leave the screen alone when not.
class ShownFrame
{
public:
    // True when `list` at `size` draws another picture than the one kept; it is kept then.
    bool Changes(const DrawList& list, glm::ivec2 size);
    // The picture on screen is gone (resized, uncovered): the next frame draws whatever it holds.
    void Forget() { shown_ = false; }

private:
    bool shown_ = false;
    glm::ivec2 size_{0};
    DrawList list_;
    // Pictures change in place; their versions tell.
    std::vector<std::uint64_t> textureVersions_;
};

} // namespace Engine

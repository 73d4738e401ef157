/*
 * Decides whether a new frame would look different from the one last shown. The comparison goes
 * from cheap single values to cameras, meshes and interface items, field by field, and a frame
 * that differs replaces the kept one. Textures are compared by pointer, so a separate list of
 * version numbers catches pixels that changed inside the same texture object.
 */
#include "Engine/Render/ShownFrame.h"

#include <algorithm>

namespace Engine
{

namespace
{
bool Same(const CameraView& a, const CameraView& b)
{
    return a.view == b.view && a.projection == b.projection && a.position == b.position &&
           a.background == b.background && a.target == b.target;
}

bool Same(const LightSetup& a, const LightSetup& b)
{
    return a.towardsLight == b.towardsLight && a.color == b.color && a.intensity == b.intensity &&
           a.ambientSky == b.ambientSky && a.ambientGround == b.ambientGround &&
           a.shadowStrength == b.shadowStrength;
}

bool Same(const MeshDraw& a, const MeshDraw& b)
{
    return a.mesh == b.mesh && a.model == b.model && a.color == b.color && a.emission == b.emission &&
           a.specular == b.specular && a.transparent == b.transparent && a.unlit == b.unlit &&
           a.castShadows == b.castShadows;
}

bool Same(const UiDraw& a, const UiDraw& b)
{
    return SameUiDraw(a, b);
}

template <typename T> bool SameAll(const std::vector<T>& a, const std::vector<T>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const T& x, const T& y) { return Same(x, y); });
}

// One version per interface item whose texture is a Texture2D, in item order; an item with no
// texture or another kind adds nothing. A texture used by two items is listed twice, which does no
// harm as both sides are built the same way.
std::vector<std::uint64_t> TextureVersions(const DrawList& list)
{
    std::vector<std::uint64_t> versions;
    for (const UiDraw& item : list.ui)
        if (const auto* picture = dynamic_cast<const Texture2D*>(item.texture.get()))
            versions.push_back(picture->Version());
    return versions;
}
} // namespace

bool SameUiDraw(const UiDraw& a, const UiDraw& b)
{
    // The clip rectangle counts only when clipping is on, so a leftover value in an unclipped item
    // does not force a redraw.
    return a.kind == b.kind && a.corners == b.corners && a.color == b.color && a.cornerRadius == b.cornerRadius &&
           a.softness == b.softness && a.texture == b.texture && a.text == b.text &&
           a.pixelSize == b.pixelSize && a.minPixelSize == b.minPixelSize && a.alignX == b.alignX && a.alignY == b.alignY && a.wrap == b.wrap &&
           a.shadow == b.shadow && a.clipped == b.clipped && (!a.clipped || a.clip == b.clip);
}

bool SameView(const DrawList& a, const DrawList& b)
{
    return a.clearColor == b.clearColor && Same(a.light, b.light) && SameAll(a.cameras, b.cameras);
}

bool SameScene(const DrawList& a, const DrawList& b)
{
    return SameView(a, b) && SameAll(a.meshes, b.meshes);
}

bool ShownFrame::Changes(const DrawList& list, glm::ivec2 size)
{
    std::vector<std::uint64_t> versions = TextureVersions(list);
    // The versions have to be kept apart from the list: the kept list points at the same textures,
    // so asking them now would give today's version, not the one shown.
    if (shown_ && size == size_ && versions == textureVersions_ && SameScene(list, list_) &&
        SameAll(list.ui, list_.ui))
        return false;
    shown_ = true;
    size_ = size;
    list_ = list;
    textureVersions_ = std::move(versions);
    return true;
}

} // namespace Engine

#include "Engine/Render/GL/ChangedArea.h"

#include "Engine/Render/GL/Frustum.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace Engine::GL
{

namespace
{
// A draw as comparable bits, so that only a draw exactly the same cancels another.
struct Key
{
    const Mesh* mesh;
    std::array<float, 28> values;
    unsigned flags;
    const MeshDraw* draw;
};

bool CastsShadow(const MeshDraw& draw)
{
    return draw.castShadows && !draw.transparent && !draw.unlit;
}

// Which draws count, and what tells them apart.
enum class Compared
{
    Looks,   // every draw, by everything that shows
    Shadows, // shadow casters, by what shapes a shadow: mesh and placement
};

Key KeyOf(const MeshDraw& draw, Compared compared)
{
    Key key{draw.mesh.get(), {}, 0, &draw};
    std::memcpy(key.values.data(), &draw.model, 16 * sizeof(float));
    if (compared == Compared::Shadows) return key;
    const Engine::Color colors[] = {draw.color, draw.emission, draw.specular};
    for (int i = 0; i < 3; ++i)
    {
        const float channels[] = {colors[i].r, colors[i].g, colors[i].b, colors[i].a};
        std::memcpy(key.values.data() + 16 + 4 * i, channels, sizeof channels);
    }
    key.flags = (draw.transparent ? 1u : 0u) | (draw.unlit ? 2u : 0u) | (draw.castShadows ? 4u : 0u);
    return key;
}

bool Before(const Key& a, const Key& b)
{
    if (a.mesh != b.mesh) return std::less<const Mesh*>{}(a.mesh, b.mesh);
    if (const int c = std::memcmp(a.values.data(), b.values.data(), sizeof a.values)) return c < 0;
    return a.flags < b.flags;
}

std::vector<Key> Sorted(const std::vector<MeshDraw>& draws, Compared compared)
{
    std::vector<Key> keys;
    keys.reserve(draws.size());
    for (const MeshDraw& draw : draws)
        if (compared == Compared::Looks || CastsShadow(draw)) keys.push_back(KeyOf(draw, compared));
    std::sort(keys.begin(), keys.end(), Before);
    return keys;
}

// The draws of either list that the other does not hold as they are.
std::vector<const MeshDraw*> Unmatched(const DrawList& was, const DrawList& now, Compared compared)
{
    const std::vector<Key> a = Sorted(was.meshes, compared), b = Sorted(now.meshes, compared);
    std::vector<const MeshDraw*> changed;
    std::size_t i = 0, j = 0;
    while (i < a.size() || j < b.size())
    {
        if (j == b.size() || (i < a.size() && Before(a[i], b[j])))
            changed.push_back(a[i++].draw);
        else if (i == a.size() || Before(b[j], a[i]))
            changed.push_back(b[j++].draw);
        else
            ++i, ++j;
    }
    return changed;
}

// The part of `receiver` that lies in the sun's shadow of `caster`: the caster's box swept away
// from the sun, over the heights the receiver spans.
Box ShadowOn(const Box& caster, const glm::vec3& away, const Box& receiver)
{
    // The sun is above: the sweep goes down, reaching the receiver's top at t0, its foot at t1.
    const float down = -away.y;
    const float t0 = std::max((caster.low.y - receiver.high.y) / down, 0.0f);
    const float t1 = (caster.high.y - receiver.low.y) / down;
    if (t1 < t0) return {glm::vec3(1.0f), glm::vec3(0.0f)};
    const Box swept{glm::min(caster.low + away * t0, caster.low + away * t1),
                    glm::max(caster.high + away * t0, caster.high + away * t1)};
    return {glm::max(swept.low, receiver.low), glm::min(swept.high, receiver.high)};
}
} // namespace

PixelRect ChangedArea(const DrawList& was, const DrawList& now, const CameraView& camera, int width, int height,
                      GpuCache& cache, float shadowReach)
{
    const std::vector<const MeshDraw*> changed = Unmatched(was, now, Compared::Looks);
    if (changed.empty()) return {};
    const PixelRect all{0, 0, width, height};
    const glm::mat4 viewProjection = camera.projection * camera.view;
    const glm::vec3 away = -glm::normalize(now.light.towardsLight);
    const bool shadows = shadowReach >= 0.0f;
    // A sun at the horizon throws shadows without end.
    if (shadows && !(away.y < -0.05f)) return all;

    std::vector<Box> receivers;
    if (shadows)
    {
        const Frustum frustum(viewProjection);
        for (const MeshDraw& draw : now.meshes)
        {
            const GpuCache::GpuMesh* gpu = cache.Mesh(draw.mesh);
            if (gpu && !draw.unlit && frustum.Touches(WorldSphere(draw.model, *gpu)))
                receivers.push_back(WorldBox(draw.model, *gpu));
        }
    }
    PixelRect area;
    for (const MeshDraw* draw : changed)
        if (const GpuCache::GpuMesh* gpu = cache.Mesh(draw->mesh))
            area.Add(BoxOnGrid(WorldBox(draw->model, *gpu), viewProjection, width, height));
    if (!shadows) return area;
    // A caster only recoloured throws the same shadow.
    for (const MeshDraw* draw : Unmatched(was, now, Compared::Shadows))
    {
        const GpuCache::GpuMesh* gpu = cache.Mesh(draw->mesh);
        if (!gpu) continue;
        const Box box = WorldBox(draw->model, *gpu);
        const Box reach{box.low - shadowReach, box.high + shadowReach};
        for (const Box& receiver : receivers)
            if (const Box shadow = ShadowOn(reach, away, receiver); !shadow.Empty())
                area.Add(BoxOnGrid(shadow, viewProjection, width, height));
        if (area == all) break;
    }
    return area;
}

glm::mat4 ViewOfArea(const glm::mat4& viewProjection, const PixelRect& area, int width, int height)
{
    // Clip space of the whole frame onto clip space of the area: x' = sx x + tx w.
    const float x0 = 2.0f * static_cast<float>(area.x0) / static_cast<float>(width) - 1.0f;
    const float x1 = 2.0f * static_cast<float>(area.x1) / static_cast<float>(width) - 1.0f;
    const float y0 = 2.0f * static_cast<float>(area.y0) / static_cast<float>(height) - 1.0f;
    const float y1 = 2.0f * static_cast<float>(area.y1) / static_cast<float>(height) - 1.0f;
    glm::mat4 toArea(1.0f);
    toArea[0][0] = 2.0f / (x1 - x0);
    toArea[1][1] = 2.0f / (y1 - y0);
    toArea[3][0] = -(x0 + x1) / (x1 - x0);
    toArea[3][1] = -(y0 + y1) / (y1 - y0);
    return toArea * viewProjection;
}

} // namespace Engine::GL

/*
 * Keeps two depth layers of equal size: one that is sampled and one that holds just the still
 * casters as a source for copying. Each Update fits the light's box, gathers the casters that
 * reach it and compares them with the last drawing. It then takes the cheapest route that holds:
 * reuse the map, repair a patch, split still casters from movers, or draw everything. The
 * remembered matrix, caster list and flags must describe what the layers contain, so they are
 * stored after the drawing.
 */
#include "Engine/Render/GL/ShadowMap.h"

#include "Engine/Render/GL/Frustum.h"
#include "Engine/Render/GL/Shaders.h"
#include "Engine/Render/GL/TextureStorage.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <limits>

namespace Engine::GL
{

namespace
{
// How far from the camera shadows are cast: the board and its surroundings, not the horizon.
constexpr float ShadowReach = 40.0f;
} // namespace

ShadowMap::ShadowMap() : depth_(Shaders::DepthVertex, Shaders::DepthFragment)
{
    for (DepthLayer& layer : layers_)
    {
        layer.texture = CreateTexture(GL_DEPTH_COMPONENT24, Size, Size);
        // Comparison mode makes a lookup return the result of the depth test, which the mesh
        // shader's sampler2DShadow needs. These calls act on the bound texture, so CreateTexture
        // has to leave the new one bound.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &layer.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, layer.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, layer.texture, 0);
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap()
{
    for (const DepthLayer& layer : layers_)
    {
        glDeleteFramebuffers(1, &layer.fbo);
        glDeleteTextures(1, &layer.texture);
    }
}

std::size_t ShadowMap::Bytes() const
{
    // Four bytes a texel for the 24-bit depth: 2 * 1024 * 1024 * 4 is 8 MiB.
    return static_cast<std::size_t>(Layers) * Size * Size * 4;
}

glm::mat4 ShadowMap::Fit(const DrawList& list, const CameraView& camera)
{
    // Fit the sun's box round what the camera sees between a little below the ground and the
    // height of the scenery, so the map's texels go where the eye looks.
    const glm::mat4 inverse = glm::inverse(camera.projection * camera.view);
    // Eight points: the four corner rays of the view, each cut at two heights.
    std::vector<glm::vec3> points;
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f})
        {
            glm::vec4 nearPoint = inverse * glm::vec4(x, y, -1.0f, 1.0f);
            glm::vec4 farPoint = inverse * glm::vec4(x, y, 1.0f, 1.0f);
            const glm::vec3 from = glm::vec3(nearPoint) / nearPoint.w;
            const glm::vec3 direction = glm::normalize(glm::vec3(farPoint) / farPoint.w - from);
            for (float height : {-1.5f, 2.0f})
            {
                float t = ShadowReach;
                // From height 10 with direction.y -0.5, the cuts lie at t = 23 for -1.5 and t = 16
                // for 2. A camera below a height gives a negative t, clamped to the eye itself;
                // level or rising rays never come down to it and run the full reach.
                if (direction.y < -1e-4f) t = std::clamp((height - from.y) / direction.y, 0.0f, ShadowReach);
                points.push_back(from + direction * t);
            }
        }
    glm::vec3 centre(0.0f);
    for (const glm::vec3& p : points)
        centre += p / static_cast<float>(points.size());
    const glm::vec3 towards = glm::normalize(list.light.towardsLight);
    // lookAt breaks down when up is parallel to the view direction, so a sun nearly overhead takes
    // z as up.
    const glm::vec3 up = std::abs(towards.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 lightView = glm::lookAt(centre + towards * 50.0f, centre, up);
    glm::vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const glm::vec3& p : points)
    {
        const glm::vec3 q = glm::vec3(lightView * glm::vec4(p, 1.0f));
        low = glm::min(low, q);
        high = glm::max(high, q);
    }
    // Casters above the box (tall trees) still throw their shadow into it.
    const glm::mat4 lightProjection =
        glm::ortho(low.x, high.x, low.y, high.y, -high.z - 20.0f, -low.z + 5.0f);
    // The longer side counts: a box 20 by 16 world units gives 20 / 1024, about 0.02 a texel.
    texelWorld_ = std::max(high.x - low.x, high.y - low.y) / Size;
    return lightProjection * lightView;
}

// Casters are matched by their place in the list, so a different count, order or mesh makes the
// frames incomparable. On false, `moved` may already hold some indices; Update then takes the full
// redraw, which clears the flags they set.
bool ShadowMap::Moved(const glm::mat4& lightMatrix, const std::vector<Caster>& casters,
                      std::vector<std::size_t>& moved) const
{
    if (!drawn_ || lightMatrix != drawnMatrix_ || casters.size() != drawnCasters_.size()) return false;
    for (std::size_t i = 0; i < casters.size(); ++i)
    {
        const Caster& was = drawnCasters_[i];
        // A mesh still alive cannot share its address with another.
        if (was.mesh.expired() || was.mesh.lock() != casters[i].mesh.lock()) return false;
        if (was.model != casters[i].model) moved.push_back(i);
    }
    return true;
}

void ShadowMap::Draw(Layer layer, const std::vector<const Caster*>& casters, const PixelRect& patch,
                     bool clear, const glm::mat4& lightMatrix)
{
    // One instanced call a mesh, in the order each mesh first comes.
    std::vector<std::pair<const GpuCache::GpuMesh*, std::vector<const MeshDraw*>>> byMesh;
    for (const Caster* caster : casters)
    {
        auto group =
            std::find_if(byMesh.begin(), byMesh.end(), [&](const auto& g) { return g.first == caster->gpu; });
        if (group == byMesh.end()) group = byMesh.insert(byMesh.end(), {caster->gpu, {}});
        group->second.push_back(caster->draw);
    }
    instances_.Clear();
    for (const auto& [mesh, draws] : byMesh)
        for (const MeshDraw* draw : draws)
            instances_.Add(*draw);
    // The buffer holds the instances group after group, in the order of the draw loop below, which
    // relies on it to find each group's start.
    instances_.Upload();

    glBindFramebuffer(GL_FRAMEBUFFER, layers_[layer].fbo);
    glViewport(0, 0, Size, Size);
    glEnable(GL_SCISSOR_TEST);
    // The scissor bounds the clear as well as the triangles, so texels outside the patch keep
    // their depth.
    glScissor(patch.x0, patch.y0, patch.Width(), patch.Height());
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    if (clear) glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depth away from the sun, more on steep slopes, so that rounding does not make
    // lit faces shadow themselves.
    glPolygonOffset(2.0f, 4.0f);
    // Only faces turned to the sun (the light's view is the usual right-handed one): on closed
    // models the far side is never the nearest, so the map is the same for half the triangles.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    depth_.Use();
    glUniformMatrix4fv(depth_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(lightMatrix));
    std::size_t first = 0;
    for (const auto& [mesh, draws] : byMesh)
    {
        glBindVertexArray(mesh->vao);
        // With groups of 3 and 5 draws, the second one starts at instance 3.
        instances_.Bind(first);
        glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(draws.size()));
        first += draws.size();
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SCISSOR_TEST);
    // Added up, since one update may draw both layers; Update zeroes the counts first.
    drawCalls_ += static_cast<int>(byMesh.size());
    castersDrawn_ += static_cast<int>(casters.size());
}

void ShadowMap::Restore(const PixelRect& patch) const
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, layers_[Still].fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, layers_[Shown].fbo);
    // Depth can only be blitted with GL_NEAREST and between matching formats, which both layers
    // have.
    glBlitFramebuffer(patch.x0, patch.y0, patch.x1, patch.y1, patch.x0, patch.y0, patch.x1, patch.y1,
                      GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, layers_[Shown].fbo);
}

glm::mat4 ShadowMap::Update(const DrawList& list, const CameraView& camera, GpuCache& cache)
{
    const glm::mat4 lightMatrix = Fit(list, camera);
    // Takes clip space from -1..1 to the 0..1 of texture coordinates and depth: -1 becomes 0, and
    // 1 stays 1.
    const glm::mat4 bias =
        glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    const Frustum reach(lightMatrix);
    const PixelRect whole{0, 0, Size, Size};
    std::vector<Caster> casters;
    for (const MeshDraw& draw : list.meshes)
    {
        if (draw.transparent || draw.unlit || !draw.castShadows) continue;
        const GpuCache::GpuMesh* gpu = cache.Mesh(draw.mesh);
        if (!gpu) continue;
        const Box box = WorldBox(draw.model, *gpu);
        if (!reach.Touches(WorldSphere(draw.model, *gpu)) || !reach.Touches(box)) continue;
        casters.push_back({draw.mesh, draw.model, gpu, &draw, BoxOnGrid(box, lightMatrix, Size, Size)});
    }
    std::vector<std::size_t> moved;
    const bool comparable = Moved(lightMatrix, casters, moved);
    // `comparable` has to be tested too, as an incomparable frame can also leave `moved` empty.
    if (comparable && moved.empty()) return bias * lightMatrix;
    drawCalls_ = 0;
    castersDrawn_ = 0;
    ++redraws_;

    bool onlyMoversMoved = comparable && stillKept_;
    // A caster once seen moving keeps its flag while it rests, because the still layer does not
    // contain it. The test of `comparable` also keeps the index within the old list.
    for (std::size_t i = 0; i < casters.size(); ++i)
        casters[i].moving = comparable && drawnCasters_[i].moving;
    for (std::size_t i : moved)
    {
        // A caster that sets off for the first time is still drawn into the still layer, so a
        // patch copied from there would bring back its old shadow.
        onlyMoversMoved = onlyMoversMoved && casters[i].moving;
        casters[i].moving = true;
    }
    // These point into `casters`, which must not grow while they are in use.
    std::vector<const Caster*> still, movers;
    std::size_t moverTriangles = 0, triangles = 0;
    for (const Caster& caster : casters)
    {
        (caster.moving ? movers : still).push_back(&caster);
        triangles += caster.gpu->indexCount;
        if (caster.moving) moverTriangles += caster.gpu->indexCount;
    }

    if (onlyMoversMoved)
    {
        // Where the movers were and where they are now; whatever else falls there is in the still
        // layer or among the movers.
        PixelRect patch;
        for (std::size_t i : moved)
        {
            patch.Add(drawnCasters_[i].texels);
            patch.Add(casters[i].texels);
        }
        // Restoring the patch wipes every mover in it, so movers that overlap it are drawn again
        // even if they stood still this frame.
        std::vector<const Caster*> touching;
        for (const Caster* mover : movers)
            if (mover->texels.Overlaps(patch)) touching.push_back(mover);
        if (!patch.Empty())
        {
            Restore(patch);
            Draw(Shown, touching, patch, false, lightMatrix);
        }
    }
    else if (comparable && moverTriangles * 5 <= triangles)
    {
        // A few casters set off: keep the rest apart, so the next frames only redraw round these.
        Draw(Still, still, whole, true, lightMatrix);
        // The still depth is copied first and the movers are drawn over it without a clear, the
        // nearer depth winning. This split is taken when movers have at most a fifth of the
        // indices: 6000 of 30000 qualifies, 6003 does not.
        Restore(whole);
        Draw(Shown, movers, whole, false, lightMatrix);
        stillKept_ = true;
    }
    else
    {
        // Starts afresh with no movers, so casters that have come to rest can join the still layer
        // at the next split.
        for (Caster& caster : casters)
            caster.moving = false;
        std::vector<const Caster*> all;
        for (const Caster& caster : casters)
            all.push_back(&caster);
        Draw(Shown, all, whole, true, lightMatrix);
        // The still layer was not redrawn and may not match this matrix or these casters, so no
        // patch may be copied from it.
        stillKept_ = false;
    }
    drawn_ = true;
    drawnMatrix_ = lightMatrix;
    // The `draw` and `gpu` pointers kept here belong to this frame; later updates read only the
    // mesh, model, texels and moving flag of the old casters.
    drawnCasters_ = std::move(casters);
    return bias * lightMatrix;
}

} // namespace Engine::GL

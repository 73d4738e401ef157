/*
 * Draws a list of meshes into the framebuffer the caller has bound. Draw() brings the shadow map
 * up to date, sets the frame's uniforms on the shader variants, culls and sorts the list, and
 * turns it into batches over one shared instance buffer. DrawBatches() then makes one instanced
 * call per batch, first for the opaque ones and then, with blending on and depth writes off, for
 * the transparent ones. The table of variants is filled once in the constructor, and For() picks
 * from it by draw.
 */
#include "Engine/Render/GL/MeshPass.h"

#include "Engine/Render/GL/Frustum.h"
#include "Engine/Render/GL/Shaders.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

namespace Engine::GL
{

namespace
{
void SetRgb(GLint location, const Engine::Color& c, float scale = 1.0f)
{
    glUniform3f(location, c.r * scale, c.g * scale, c.b * scale);
}

// GLSL ES wants the version directive on the very first line, so the defines go after it and the
// body must not bring a version of its own.
std::string Source(const char* body, int shadowTaps, bool specular, bool unlit)
{
    return "#version 300 es\n#define SHADOWS " + std::to_string(shadowTaps) + "\n#define SPECULAR " +
           (specular ? "1" : "0") + "\n#define UNLIT " + (unlit ? "1" : "0") + "\n" + body;
}
} // namespace

MeshPass::Variant::Variant(int shadowTaps, bool specular, bool unlit)
    : program(Source(Shaders::MeshVertex, shadowTaps, specular, unlit),
              Source(Shaders::MeshFragment, shadowTaps, specular, unlit))
{
}

MeshPass::MeshPass(bool softwareRasteriser)
{
    const int taps = softwareRasteriser ? 1 : 4;
    // Row 0 multiplies the taps by 0 and so builds with SHADOWS 0; row 1 gets 1 or 4.
    for (int shadows = 0; shadows < 2; ++shadows)
    {
        variants_[shadows][Lit] = std::make_unique<Variant>(shadows * taps, false, false);
        variants_[shadows][Glossy] = std::make_unique<Variant>(shadows * taps, true, false);
    }
    // The same slot in row 1 stays null, which is why loops over the table test the pointer and
    // unlit lookups go to row 0.
    variants_[0][Unlit] = std::make_unique<Variant>(0, false, true);
}

bool MeshPass::Valid() const
{
    for (const auto& row : variants_)
        for (const auto& variant : row)
            if (variant && !variant->program.Valid()) return false;
    return shadowMap_.Valid();
}

std::string MeshPass::Error() const
{
    std::string error = shadowMap_.Error();
    for (const auto& row : variants_)
        for (const auto& variant : row)
            if (variant) error += variant->program.Error();
    return error;
}

MeshPass::Variant& MeshPass::For(const MeshDraw& draw, bool shadows)
{
    if (draw.unlit) return *variants_[0][Unlit];
    // One channel above zero is enough to need the highlight; the flag then serves as the row
    // index, 0 or 1.
    const bool glossy = draw.specular.r > 0.0f || draw.specular.g > 0.0f || draw.specular.b > 0.0f;
    return *variants_[shadows][glossy ? Glossy : Lit];
}

void MeshPass::SetFrame(Variant& variant, const DrawList& list, const CameraView& camera, bool shadows,
                        const glm::mat4& shadowMatrix)
{
    const ShaderProgram& p = variant.program;
    // Uniform calls act on the program in use, so this comes before them.
    p.Use();
    const glm::mat4 viewProjection = camera.projection * camera.view;
    glUniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    // The direction must have some length, since normalising divides by it.
    const glm::vec3 towards = glm::normalize(list.light.towardsLight);
    glUniform3f(p.Uniform("uTowardsLight"), towards.x, towards.y, towards.z);
    SetRgb(p.Uniform("uLightColor"), list.light.color, list.light.intensity);
    SetRgb(p.Uniform("uAmbientSky"), list.light.ambientSky);
    SetRgb(p.Uniform("uAmbientGround"), list.light.ambientGround);
    glUniform3f(p.Uniform("uCameraPosition"), camera.position.x, camera.position.y, camera.position.z);
    if (!shadows) return;
    glUniformMatrix4fv(p.Uniform("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(shadowMatrix));
    glUniform1f(p.Uniform("uShadowStrength"), list.light.shadowStrength);
    glUniform1f(p.Uniform("uShadowTexel"), 1.0f / ShadowMap::Size);
    // Scales with the map's resolution: a texel 0.02 wide in the world gives an offset of 0.03.
    glUniform1f(p.Uniform("uShadowNormalOffset"), shadowMap_.TexelWorld() * 1.5f);
    // Texture unit 0, where Draw() binds the map.
    glUniform1i(p.Uniform("uShadowMap"), 0);
}

void MeshPass::Draw(const DrawList& list, const CameraView& camera, bool withShadows, GpuCache& cache,
                    const PixelRect* only)
{
    drawCalls_ = 0;
    if (!Valid()) return;
    GLint target = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    // Updating the shadow map may bind its own framebuffer and viewport, so the caller's are noted
    // here and put back afterwards.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const bool shadows = withShadows && list.light.shadowStrength > 0.0f;
    const int shadowRedraws = shadowMap_.Redraws();
    glDisable(GL_SCISSOR_TEST); // the map is drawn whole
    const glm::mat4 shadowMatrix = shadows ? shadowMap_.Update(list, camera, cache) : glm::mat4(1.0f);
    // Update() can keep the map it has; only a changed redraw count means its calls belong to this
    // frame.
    if (shadowMap_.Redraws() != shadowRedraws) drawCalls_ += shadowMap_.DrawCalls();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    if (only)
    {
        glEnable(GL_SCISSOR_TEST);
        glScissor(only->x0, only->y0, only->Width(), only->Height());
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowMap_.Texture());
    // Uniforms are stored per program, so each variant this frame may use gets its own copy, with
    // unlit taken from row 0 whether or not there are shadows.
    for (int kind = 0; kind < Kinds; ++kind)
        SetFrame(*variants_[kind == Unlit ? 0 : shadows][kind], list, camera, shadows && kind != Unlit,
                 shadowMatrix);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    // Our view looks down +z with x to the right, which mirrors the usual convention: outward
    // faces arrive clockwise.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);

    // Only what the camera can see, opaque first so the depth test spares hidden pixels their
    // shading: ordered by how far each reaches, so a wide floor under the board comes after what
    // stands on it, and each mesh's batch where its nearest draw falls. Transparent meshes
    // afterwards, one by one far to near.
    struct Item
    {
        float order;
        const MeshDraw* draw;
        const GpuCache::GpuMesh* mesh;
    };
    const glm::mat4 viewProjection = camera.projection * camera.view;
    // With an area given, the frustum narrows to it, so meshes that cannot reach it are dropped
    // here; the scissor trims those that cross its edge.
    const Frustum frustum(only ? ViewOfArea(viewProjection, *only, viewport[2], viewport[3]) : viewProjection);
    std::vector<Item> opaque, transparent;
    for (const MeshDraw& draw : list.meshes)
    {
        const GpuCache::GpuMesh* gpu = cache.Mesh(draw.mesh);
        if (!gpu) continue;
        const Sphere sphere = WorldSphere(draw.model, *gpu);
        // The box is worked out only for draws whose sphere already touches.
        if (!frustum.Touches(sphere) || !frustum.Touches(WorldBox(draw.model, *gpu))) continue;
        // The key is the far side of the sphere: a floor 6 away with radius 10 gets 16 and follows
        // a piece 8 away with radius 1, which gets 9.
        if (!draw.transparent)
            opaque.push_back({glm::distance(sphere.centre, camera.position) + sphere.radius, &draw, gpu});
        else if (draw.color.a > 0.0f)
        {
            // The negated square lets the same ascending sort put far before near: distances 2 and
            // 5 become -4 and -25, so 5 comes first.
            const glm::vec3 offset = glm::vec3(draw.model[3]) - camera.position;
            transparent.push_back({-glm::dot(offset, offset), &draw, gpu});
        }
    }
    auto byOrder = [](const Item& a, const Item& b) { return a.order < b.order; };
    // Stable, so draws at equal distance keep the list's order from frame to frame.
    std::stable_sort(opaque.begin(), opaque.end(), byOrder);
    std::stable_sort(transparent.begin(), transparent.end(), byOrder);

    std::vector<std::pair<Batch, std::vector<const MeshDraw*>>> groups;
    for (const Item& item : opaque)
    {
        // The items arrive sorted, so a group is created at the place of its nearest draw and
        // later draws of the same mesh and variant join it there.
        Variant* variant = &For(*item.draw, shadows);
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g)
                                  { return g.first.mesh == item.mesh && g.first.variant == variant; });
        if (group == groups.end()) group = groups.insert(groups.end(), {{item.mesh, variant, 0, 0}, {}});
        group->second.push_back(item.draw);
    }
    instances_.Clear();
    std::vector<Batch> opaqueBatches, transparentBatches;
    for (auto& [batch, draws] : groups)
    {
        // The count before adding is the batch's first instance: groups of 3 and 2 draws start at
        // 0 and 3.
        batch.first = instances_.Count();
        batch.count = draws.size();
        for (const MeshDraw* draw : draws)
            instances_.Add(*draw);
        opaqueBatches.push_back(batch);
    }
    for (const Item& item : transparent)
    {
        // One batch each, even for equal meshes, since merging them would break the far to near
        // order.
        transparentBatches.push_back({item.mesh, &For(*item.draw, shadows), instances_.Count(), 1});
        instances_.Add(*item.draw);
    }
    // One upload serves both lists, so it has to follow the last Add() and precede the first
    // Bind().
    instances_.Upload();

    DrawBatches(opaqueBatches);
    if (!transparentBatches.empty())
    {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 +
        // 1 * 0.5 = 1, where the colour's factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // The depth test stays on, so opaque meshes still hide these, but they do not hide one
        // another.
        glDepthMask(GL_FALSE);
        DrawBatches(transparentBatches);
        glDepthMask(GL_TRUE);
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
}

void MeshPass::DrawBatches(const std::vector<Batch>& batches)
{
    const ShaderProgram* current = nullptr;
    for (const Batch& batch : batches)
    {
        if (current != &batch.variant->program) batch.variant->program.Use();
        current = &batch.variant->program;
        glBindVertexArray(batch.mesh->vao);
        // Attribute pointers are part of the bound vertex array, so this follows the mesh's vao
        // and is repeated for each batch, even when the mesh is the same.
        instances_.Bind(batch.first);
        glDrawElementsInstanced(GL_TRIANGLES, batch.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.count));
        ++drawCalls_;
    }
}

} // namespace Engine::GL

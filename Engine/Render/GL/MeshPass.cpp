#include "Engine/Render/GL/MeshPass.h"

#include "Engine/Render/GL/Shaders.h"
#include "Engine/Render/GL/TextureStorage.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <limits>

namespace Engine::GL
{

namespace
{
constexpr int ShadowSize = 1024;
// How far from the camera shadows are cast: the board and its surroundings, not the horizon.
constexpr float ShadowReach = 40.0f;

// The six planes of a view, to tell whether a bounding sphere can show in it.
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
    bool Touches(glm::vec3 centre, float radius) const
    {
        for (const glm::vec4& p : planes_)
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
        return true;
    }

private:
    std::array<glm::vec4, 6> planes_;
};

void SetColor(GLint location, const Engine::Color& c)
{
    glUniform4f(location, c.r, c.g, c.b, c.a);
}
void SetRgb(GLint location, const Engine::Color& c, float scale = 1.0f)
{
    glUniform3f(location, c.r * scale, c.g * scale, c.b * scale);
}
} // namespace

MeshPass::MeshPass()
    : lit_(Shaders::MeshVertex, Shaders::MeshFragment), depth_(Shaders::DepthVertex, Shaders::DepthFragment)
{
    shadowTexture_ = CreateTexture(GL_DEPTH_COMPONENT24, ShadowSize, ShadowSize);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

MeshPass::~MeshPass()
{
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowTexture_);
}

glm::mat4 MeshPass::RenderShadowMap(const DrawList& list, const CameraView& camera, GpuCache& cache)
{
    // Fit the sun's box round what the camera sees between a little below the ground and the
    // height of the scenery, so the map's texels go where the eye looks.
    const glm::mat4 inverse = glm::inverse(camera.projection * camera.view);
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
                if (direction.y < -1e-4f) t = std::clamp((height - from.y) / direction.y, 0.0f, ShadowReach);
                points.push_back(from + direction * t);
            }
        }
    glm::vec3 centre(0.0f);
    for (const glm::vec3& p : points)
        centre += p / static_cast<float>(points.size());
    const glm::vec3 towards = glm::normalize(list.light.towardsLight);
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
    const glm::mat4 lightMatrix = lightProjection * lightView;
    shadowTexelWorld_ = std::max(high.x - low.x, high.y - low.y) / ShadowSize;

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, ShadowSize, ShadowSize);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    glDisable(GL_CULL_FACE);
    depth_.Use();
    glUniformMatrix4fv(depth_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(lightMatrix));
    const GLint model = depth_.Uniform("uModel");
    for (const MeshDraw& draw : list.meshes)
    {
        if (draw.transparent || draw.unlit || !draw.castShadows) continue;
        const GpuCache::GpuMesh* gpu = cache.Mesh(draw.mesh);
        if (!gpu) continue;
        glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(draw.model));
        glBindVertexArray(gpu->vao);
        glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    const glm::mat4 bias =
        glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    return bias * lightMatrix;
}

void MeshPass::Draw(const DrawList& list, const CameraView& camera, bool withShadows, GpuCache& cache)
{
    if (!Valid()) return;
    GLint target = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const bool shadows = withShadows && list.light.shadowStrength > 0.0f;
    const glm::mat4 shadowMatrix = shadows ? RenderShadowMap(list, camera, cache) : glm::mat4(1.0f);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);

    lit_.Use();
    const glm::mat4 viewProjection = camera.projection * camera.view;
    glUniformMatrix4fv(lit_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniformMatrix4fv(lit_.Uniform("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(shadowMatrix));
    glUniform3f(lit_.Uniform("uTowardsLight"), list.light.towardsLight.x, list.light.towardsLight.y,
                list.light.towardsLight.z);
    SetRgb(lit_.Uniform("uLightColor"), list.light.color, list.light.intensity);
    SetRgb(lit_.Uniform("uAmbientSky"), list.light.ambientSky);
    SetRgb(lit_.Uniform("uAmbientGround"), list.light.ambientGround);
    glUniform3f(lit_.Uniform("uCameraPosition"), camera.position.x, camera.position.y, camera.position.z);
    glUniform1f(lit_.Uniform("uShadowStrength"), shadows ? list.light.shadowStrength : 0.0f);
    glUniform1f(lit_.Uniform("uShadowTexel"), 1.0f / ShadowSize);
    glUniform1f(lit_.Uniform("uShadowNormalOffset"), shadowTexelWorld_ * 1.5f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glUniform1i(lit_.Uniform("uShadowMap"), 0);

    const GLint model = lit_.Uniform("uModel"), normalMatrix = lit_.Uniform("uNormalMatrix"),
                color = lit_.Uniform("uColor"), emission = lit_.Uniform("uEmission"),
                specular = lit_.Uniform("uSpecular"), unlit = lit_.Uniform("uUnlit");
    auto drawOne = [&](const MeshDraw& draw)
    {
        const GpuCache::GpuMesh* gpu = cache.Mesh(draw.mesh);
        if (!gpu) return;
        glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(draw.model));
        const glm::mat3 normals = glm::inverseTranspose(glm::mat3(draw.model));
        glUniformMatrix3fv(normalMatrix, 1, GL_FALSE, glm::value_ptr(normals));
        SetColor(color, draw.color);
        SetColor(emission, draw.emission);
        SetColor(specular, draw.specular);
        glUniform1f(unlit, draw.unlit ? 1.0f : 0.0f);
        glBindVertexArray(gpu->vao);
        glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
    };

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    // Our view looks down +z with x to the right, which mirrors the usual convention: outward
    // faces arrive clockwise.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Only what the camera can see, near to far so the depth test spares hidden pixels their
    // shading; transparent meshes afterwards, far to near.
    const Frustum frustum(viewProjection);
    std::vector<std::pair<float, const MeshDraw*>> opaque;
    std::vector<const MeshDraw*> transparent;
    for (const MeshDraw& draw : list.meshes)
    {
        const GpuCache::GpuMesh* gpu = cache.Mesh(draw.mesh);
        if (!gpu) continue;
        const glm::vec3 centre(draw.model * glm::vec4(gpu->centre, 1.0f));
        const float scale =
            std::max({glm::length(glm::vec3(draw.model[0])), glm::length(glm::vec3(draw.model[1])),
                      glm::length(glm::vec3(draw.model[2]))});
        if (!frustum.Touches(centre, gpu->radius * scale)) continue;
        if (draw.transparent)
            transparent.push_back(&draw);
        else
            opaque.emplace_back(glm::distance(centre, camera.position) - gpu->radius * scale, &draw);
    }
    std::sort(opaque.begin(), opaque.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [distance, draw] : opaque)
        drawOne(*draw);
    if (!transparent.empty())
    {
        auto distance = [&](const MeshDraw* d)
        {
            const glm::vec3 p(d->model[3]);
            return glm::dot(p - camera.position, p - camera.position);
        };
        std::stable_sort(transparent.begin(), transparent.end(),
                         [&](const MeshDraw* a, const MeshDraw* b) { return distance(a) > distance(b); });
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const MeshDraw* draw : transparent)
            if (draw->color.a > 0.0f) drawOne(*draw);
        glDepthMask(GL_TRUE);
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

} // namespace Engine::GL

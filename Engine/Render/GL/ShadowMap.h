#pragma once

#include "Engine/Render/DrawList.h"
#include "Engine/Render/GL/GpuCache.h"
#include "Engine/Render/GL/InstanceBuffer.h"
#include "Engine/Render/GL/ShaderProgram.h"

#include <glm/mat4x4.hpp>

#include <memory>
#include <utility>
#include <vector>

namespace Engine::GL
{

// The sun's depth map, fitted round what the camera sees. It is drawn again only when the fit,
// the light or a caster changed: on most frames of a puzzle nothing that casts a shadow moves.
class ShadowMap
{
public:
    static constexpr int Size = 1024;

    ShadowMap();
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    bool Valid() const { return depth_.Valid(); }
    const std::string& Error() const { return depth_.Error(); }

    // Brings the map up to date for this frame; returns the matrix from world to map texture space.
    // Leaves the shadow framebuffer bound when it drew.
    glm::mat4 Update(const DrawList& list, const CameraView& camera, GpuCache& cache);

    GLuint Texture() const { return texture_; }
    // World size of one texel, for looking shadows up off the surface.
    float TexelWorld() const { return texelWorld_; }
    // How many times the map has been drawn.
    int Redraws() const { return redraws_; }
    // Draw calls of the last drawing: one a mesh.
    int DrawCalls() const { return drawCalls_; }

private:
    struct Caster
    {
        std::weak_ptr<const Mesh> mesh;
        glm::mat4 model;
    };
    glm::mat4 Fit(const DrawList& list, const CameraView& camera);
    bool SameAsDrawn(const glm::mat4& lightMatrix, const std::vector<Caster>& casters) const;

    ShaderProgram depth_;
    GLuint texture_ = 0;
    GLuint fbo_ = 0;
    float texelWorld_ = 0.0f;
    int redraws_ = 0;
    int drawCalls_ = 0;
    InstanceBuffer instances_;
    bool drawn_ = false;
    glm::mat4 drawnMatrix_{1.0f};
    std::vector<Caster> drawnCasters_;
};

} // namespace Engine::GL

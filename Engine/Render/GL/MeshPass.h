#pragma once

#include "Engine/Render/DrawList.h"
#include "Engine/Render/GL/GpuCache.h"
#include "Engine/Render/GL/ShaderProgram.h"

namespace Engine::GL
{

// The 3D part of a frame: a sun shadow map, then opaque meshes, then transparent ones far to near.
class MeshPass
{
public:
    MeshPass();
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    bool Valid() const { return lit_.Valid() && depth_.Valid(); }
    std::string Error() const { return lit_.Error() + depth_.Error(); }

    // Draws into the framebuffer bound by the caller (viewport already set).
    void Draw(const DrawList& list, const CameraView& camera, bool withShadows, GpuCache& cache);

private:
    glm::mat4 RenderShadowMap(const DrawList& list, const CameraView& camera, GpuCache& cache);

    ShaderProgram lit_;
    ShaderProgram depth_;
    GLuint shadowTexture_ = 0;
    GLuint shadowFbo_ = 0;
    float shadowTexelWorld_ = 0.0f; // world size of one shadow map texel
};

} // namespace Engine::GL

#pragma once

#include "Engine/Render/DrawList.h"
#include "Engine/Render/GL/ChangedArea.h"
#include "Engine/Render/GL/GpuCache.h"
#include "Engine/Render/GL/InstanceBuffer.h"
#include "Engine/Render/GL/ShaderProgram.h"
#include "Engine/Render/GL/ShadowMap.h"

#include <array>
#include <memory>

namespace Engine::GL
{

// The 3D part of a frame: a sun shadow map, then opaque meshes, then transparent ones far to near.
// Opaque draws of one mesh go in one instanced call.
class MeshPass
{
public:
    // A software rasteriser gets a narrower shadow filter: each tap is four reads a pixel there.
    explicit MeshPass(bool softwareRasteriser);

    bool Valid() const;
    std::string Error() const;
    const ShadowMap& Shadows() const { return shadowMap_; }
    // Draw calls of the last Draw(), the shadow map's included.
    int DrawCalls() const { return drawCalls_; }

    // Draws into the framebuffer bound by the caller (viewport already set); with `only`, just
    // what reaches that part of it, and nothing outside it.
    void Draw(const DrawList& list, const CameraView& camera, bool withShadows, GpuCache& cache,
              const PixelRect* only = nullptr);

private:
    // One build of the mesh shaders, with the places of the uniforms a draw sets.
    struct Variant
    {
        explicit Variant(int shadowTaps, bool specular, bool unlit);
        ShaderProgram program;
    };
    // Draws of one mesh with one build of the shaders, drawn in one call.
    struct Batch
    {
        const GpuCache::GpuMesh* mesh;
        Variant* variant;
        std::size_t first;
        std::size_t count;
    };
    void DrawBatches(const std::vector<Batch>& batches);
    enum Kind
    {
        Lit,
        Glossy,
        Unlit,
        Kinds
    };
    Variant& For(const MeshDraw& draw, bool shadows);
    void SetFrame(Variant& variant, const DrawList& list, const CameraView& camera, bool shadows,
                  const glm::mat4& shadowMatrix);

    // [with shadows][kind]; unlit meshes take no shadow, so both rows share that build.
    std::array<std::array<std::unique_ptr<Variant>, Kinds>, 2> variants_;
    ShadowMap shadowMap_;
    InstanceBuffer instances_;
    int drawCalls_ = 0;
};

} // namespace Engine::GL

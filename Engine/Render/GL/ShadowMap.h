#pragma once

#include "Engine/Render/DrawList.h"
#include "Engine/Render/GL/GpuCache.h"
#include "Engine/Render/GL/InstanceBuffer.h"
#include "Engine/Render/GL/PixelRect.h"
#include "Engine/Render/GL/ShaderProgram.h"

#include <glm/mat4x4.hpp>

#include <memory>
#include <vector>

namespace Engine::GL
{

// The sun's depth map, fitted round what the camera sees. It is drawn again only when the fit,
// the light or a caster changed: on most frames of a puzzle nothing that casts a shadow moves.
// When only a few casters move (the cart on its ride), the still ones are kept in a map of their
// own and only the patch the movers leave and enter is copied back and drawn again.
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

    GLuint Texture() const { return layers_[Shown].texture; }
    // World size of one texel, for looking shadows up off the surface.
    float TexelWorld() const { return texelWorld_; }
    // How many times the map has been drawn, in whole or in part.
    int Redraws() const { return redraws_; }
    // Draw calls of the last drawing: one a mesh.
    int DrawCalls() const { return drawCalls_; }
    // Casters the last drawing drew: all of them, or only those round the ones that moved.
    int CastersDrawn() const { return castersDrawn_; }
    std::size_t Bytes() const;

private:
    struct Caster
    {
        std::weak_ptr<const Mesh> mesh;
        glm::mat4 model;
        const GpuCache::GpuMesh* gpu;
        const MeshDraw* draw; // this frame's only
        PixelRect texels;     // the texels of the map it can darken
        bool moving = false;
    };
    // The map that is looked up, and the one that holds only the casters standing still.
    enum Layer
    {
        Shown,
        Still,
        Layers
    };
    struct DepthLayer
    {
        GLuint texture = 0;
        GLuint fbo = 0;
    };
    glm::mat4 Fit(const DrawList& list, const CameraView& camera);
    // Which casters moved since the map was drawn; false when the frames cannot be compared.
    bool Moved(const glm::mat4& lightMatrix, const std::vector<Caster>& casters,
               std::vector<std::size_t>& moved) const;
    // Draws casters into a layer within a patch of it, clearing the patch first or not.
    void Draw(Layer layer, const std::vector<const Caster*>& casters, const PixelRect& patch, bool clear,
              const glm::mat4& lightMatrix);
    // Copies a patch of the still casters' layer into the map that is shown.
    void Restore(const PixelRect& patch) const;

    ShaderProgram depth_;
    DepthLayer layers_[Layers];
    float texelWorld_ = 0.0f;
    int redraws_ = 0;
    int drawCalls_ = 0;
    int castersDrawn_ = 0;
    InstanceBuffer instances_;
    bool drawn_ = false;
    bool stillKept_ = false;
    glm::mat4 drawnMatrix_{1.0f};
    std::vector<Caster> drawnCasters_;
};

} // namespace Engine::GL

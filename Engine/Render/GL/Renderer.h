#pragma once

#include "Engine/Render/DrawList.h"
#include "Engine/Render/GL/ChangedArea.h"
#include "Engine/Render/GL/EdgeFilter.h"
#include "Engine/Render/GL/Framebuffer.h"
#include "Engine/Render/GL/GpuCache.h"
#include "Engine/Render/GL/MeshPass.h"
#include "Engine/Render/GL/UiPass.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine::GL
{

// Draws a frame's draw list with OpenGL ES 3.0 into a framebuffer: first every render-texture
// camera into its texture, then the frame's camera, then the interface on top. The 3D layer is
// smoothed the way the device affords: multisampled on a GPU, an edge filter on a software
// rasteriser; the interface is smooth by itself and drawn after. The layers are kept between
// frames, and only the part where the meshes or the interface changed is drawn again.
class Renderer
{
public:
    // Needs a current GL ES 3.0 context; null with the reason when the shaders do not build.
    // `samples` 0 picks the smoothing for the device, 1 draws none, more multisamples.
    static std::unique_ptr<Renderer> Create(std::string& error, int samples = 0);

    // `framebuffer` 0 is the window's own.
    void Render(const DrawList& list, GLuint framebuffer, int width, int height);

    // Draw calls of the last frame, and how often the sun's shadow map has been drawn.
    int DrawCalls() const { return drawCalls_; }
    int ShadowMapRedraws() const { return meshes_->Shadows().Redraws(); }
    // Casters its last drawing drew: all, or those round the few that moved.
    int ShadowCastersDrawn() const { return meshes_->Shadows().CastersDrawn(); }
    // How many times the 3D layer has been drawn, whole or in part: a frame whose scene did not
    // change reuses it.
    int SceneRedraws() const { return sceneRedraws_; }
    // Multisamples of the 3D layer; 1 with the edge filter or with no smoothing.
    int Samples() const { return samples_; }
    bool FiltersEdges() const { return filterEdges_; }
    // What the objects this renderer made take in the GPU's memory: meshes, pictures, targets.
    std::size_t GpuBytes() const;

private:
    Renderer() = default;
    // Where the frame's camera draws: a layer of its own when it is smoothed afterwards.
    GLuint BeginScene(GLuint framebuffer, int width, int height);
    // Draws what changed of the 3D layer; returns the part of the smoothed layer that changed, or
    // nothing when the layer was drawn straight into `framebuffer`.
    std::optional<PixelRect> DrawScene(const DrawList& list, GLuint framebuffer, int width, int height);
    // Smooths the part of the 3D layer that changed; returns the part of its picture that did.
    PixelRect Smooth(int width, int height, const PixelRect& changed);
    // Puts the interface over the 3D layer where either changed, and shows the whole in `framebuffer`.
    void Compose(GLuint framebuffer, int width, int height, PixelRect changed);
    // The part of the kept 3D layer that `list` draws differently: all of it when none is kept.
    PixelRect Changed(const DrawList& list, int width, int height);

    GpuCache cache_;
    std::unique_ptr<MeshPass> meshes_;
    std::unique_ptr<UiPass> ui_;
    std::unique_ptr<EdgeFilter> edgeFilter_;
    std::unique_ptr<Framebuffer> scene_;
    std::unique_ptr<Framebuffer> filtered_; // the edge filter's picture of scene_
    std::unique_ptr<Framebuffer> composed_; // the smoothed layer with the interface over it
    bool targetsDrawn_ = false;             // render textures were drawn this frame
    int samples_ = 1;
    bool filterEdges_ = false;
    int drawCalls_ = 0;
    int sceneRedraws_ = 0;
    // The 3D part of the list the layer in `scene_` shows, when it still shows it.
    std::optional<DrawList> keptScene_;
};

} // namespace Engine::GL

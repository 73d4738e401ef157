/*
 * Puts a frame together from a 3D layer and the interface. DrawScene() redraws the part of the
 * layer that changed, judged against the scene kept from the last redraw; Compose() then refreshes
 * that part of a kept full picture, draws the interface over it and copies the whole to the
 * caller's framebuffer. When there is no layer to keep, the interface goes straight onto the
 * caller's framebuffer instead.
 */
#include "Engine/Render/GL/Renderer.h"

#include "Engine/Render/ShownFrame.h"

namespace Engine::GL
{

namespace
{
// Phones' tilers resolve four samples almost for free.
constexpr int DeviceSamples = 4;

void Clear(const Engine::Color& color)
{
    // A clear obeys the depth mask, so with writes off the old depth would stay. It obeys the
    // scissor too, which DrawScene() uses to clear only the changed part.
    glDepthMask(GL_TRUE);
    glClearColor(color.r, color.g, color.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Scissor(const PixelRect& area)
{
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.x0, area.y0, area.Width(), area.Height());
}
} // namespace

std::unique_ptr<Renderer> Renderer::Create(std::string& error, int samples)
{
    std::unique_ptr<Renderer> renderer(new Renderer());
    const bool software = SoftwareRasteriser();
    renderer->meshes_ = std::make_unique<MeshPass>(software);
    renderer->ui_ = std::make_unique<UiPass>();
    // Zero or less leaves the choice to the renderer: one sample and the edge filter in software,
    // otherwise four samples and no filter. A count given by the caller leaves the filter off.
    if (samples <= 0)
    {
        renderer->filterEdges_ = software;
        samples = software ? 1 : DeviceSamples;
    }
    renderer->samples_ = samples;
    if (renderer->filterEdges_) renderer->edgeFilter_ = std::make_unique<EdgeFilter>();
    // A filter that was not asked for counts as built, so its absence does not fail the check.
    const bool filterBuilt = !renderer->edgeFilter_ || renderer->edgeFilter_->Valid();
    if (!renderer->meshes_->Valid() || !renderer->ui_->Valid() || !filterBuilt)
    {
        error = "shaders did not build: " + renderer->meshes_->Error() + renderer->ui_->Error() +
                (filterBuilt ? "" : renderer->edgeFilter_->Error());
        return nullptr;
    }
    return renderer;
}

std::size_t Renderer::GpuBytes() const
{
    return cache_.Bytes() + meshes_->Shadows().Bytes() + (scene_ ? scene_->Bytes() : 0) +
           (filtered_ ? filtered_->Bytes() : 0) +
           (composed_ ? composed_->Bytes() : 0) + ui_->Bytes();
}

GLuint Renderer::BeginScene(GLuint framebuffer, int width, int height)
{
    // With one sample and no filter the meshes go straight to the caller's framebuffer, and scene_
    // stays null.
    if (samples_ <= 1 && !filterEdges_)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, width, height);
        return framebuffer;
    }
    // Both framebuffers are replaced together, so the filtered picture keeps the size of the scene
    // it is made from.
    if (!scene_ || scene_->Width() != width || scene_->Height() != height)
    {
        scene_ = std::make_unique<Framebuffer>(width, height, samples_);
        if (filterEdges_) filtered_ = std::make_unique<Framebuffer>(width, height, 1);
    }
    scene_->BindForDrawing();
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    return static_cast<GLuint>(bound);
}

PixelRect Renderer::Smooth(int width, int height, const PixelRect& changed)
{
    scene_->DiscardDepth();
    if (!filterEdges_ || changed.Empty()) return changed;
    // Only pixels the filter's taps can carry a change to are filtered again.
    const PixelRect area = changed.Grown(EdgeFilter::Reach, width, height);
    filtered_->BindForDrawing();
    Scissor(area);
    edgeFilter_->Draw(scene_->ColorTexture(), width, height);
    glDisable(GL_SCISSOR_TEST);
    filtered_->DiscardDepth();
    // The wider area goes back to the caller, so that all the filter has rewritten is copied on.
    return area;
}

void Renderer::Compose(GLuint framebuffer, int width, int height, PixelRect changed)
{
    // A new picture holds nothing yet, so the whole frame counts as changed.
    if (!composed_ || composed_->Width() != width || composed_->Height() != height)
    {
        composed_ = std::make_unique<Framebuffer>(width, height, 1, false);
        changed = {0, 0, width, height};
    }
    if (!changed.Empty())
    {
        (filterEdges_ ? *filtered_ : *scene_).CopyTo(*composed_, changed);
        composed_->BindForDrawing();
        ui_->Draw(width, height, changed);
    }
    // Done even when nothing changed, as the caller's framebuffer is not assumed to hold the last
    // frame.
    composed_->BlitTo(framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
}

void Renderer::Render(const DrawList& list, GLuint framebuffer, int width, int height)
{
    // Sweeping comes before the frame's lookups, since it would invalidate pointers to the entries
    // it erases.
    cache_.Sweep();
    drawCalls_ = 0;
    targetsDrawn_ = false;
    // Runs before Prepare(), which is told through targetsDrawn_ whether a render target was
    // redrawn.
    const std::optional<PixelRect> sceneChanged = DrawScene(list, framebuffer, width, height);
    PixelRect changed = ui_->Prepare(list.ui, width, height, Fonts::Default(), cache_, targetsDrawn_);
    // No value means no kept layer, and the interface is drawn over the full frame. An empty
    // rectangle is a different answer: the layer is kept and still right.
    if (sceneChanged)
    {
        changed.Add(*sceneChanged);
        Compose(framebuffer, width, height, changed);
    }
    else
    {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, width, height);
        ui_->Draw(width, height, {0, 0, width, height});
    }
    drawCalls_ += ui_->DrawCalls();
}

PixelRect Renderer::Changed(const DrawList& list, int width, int height)
{
    const PixelRect all{0, 0, width, height};
    if (!keptScene_ || !scene_ || scene_->Width() != width || scene_->Height() != height ||
        !SameView(list, *keptScene_))
        return all;
    const CameraView* frameCamera = nullptr;
    for (const CameraView& camera : list.cameras)
        if (!camera.target)
        {
            // The changed area is worked out for a single frame camera, so two of them, or none,
            // mean the whole frame.
            if (frameCamera) return all;
            frameCamera = &camera;
        }
    if (!frameCamera) return all;
    // Round a caster, as far as the filtered lookup and the offset off the surface reach.
    const float shadowReach = list.light.shadowStrength > 0.0f ? 4.0f * meshes_->Shadows().TexelWorld() : -1.0f;
    return ChangedArea(*keptScene_, list, *frameCamera, width, height, cache_, shadowReach);
}

std::optional<PixelRect> Renderer::DrawScene(const DrawList& list, GLuint framebuffer, int width, int height)
{
    // While only the interface changes (a count going up, a label fading), the 3D layer is the one
    // already drawn; while a few things move, only the part of it round them is drawn again.
    if (keptScene_ && scene_ && scene_->Width() == width && scene_->Height() == height &&
        SameScene(list, *keptScene_))
        return PixelRect{};
    const PixelRect changed = Changed(list, width, height);
    ++sceneRedraws_;
    // Forgotten until the layer is finished, so a return without one leaves nothing for the next
    // frame to compare with.
    keptScene_.reset();
    GLuint sceneTarget = 0;
    bool frameDrawn = false, begun = false;
    for (const CameraView& camera : list.cameras)
    {
        if (camera.target)
        {
            Framebuffer& target = cache_.Target(camera.target);
            target.BindForDrawing();
            Clear(camera.background);
            // Render targets are drawn whole and without shadows; the changed area applies to the
            // frame only.
            meshes_->Draw(list, camera, false, cache_);
            drawCalls_ += meshes_->DrawCalls();
            target.Resolve();
            targetsDrawn_ = true;
            continue;
        }
        // Set before the check for an empty area, so an unchanged view is not mistaken for a list
        // without a frame camera.
        frameDrawn = true;
        if (changed.Empty()) continue;
        // Only the first frame camera clears; later ones draw over its picture.
        if (!begun)
        {
            begun = true;
            sceneTarget = BeginScene(framebuffer, width, height);
            Scissor(changed);
            Clear(camera.background);
        }
        // MeshPass::Draw() uses whatever framebuffer and viewport are bound, and a target camera
        // earlier in the list may have changed them.
        glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget);
        glViewport(0, 0, width, height);
        meshes_->Draw(list, camera, true, cache_, &changed);
        drawCalls_ += meshes_->DrawCalls();
    }
    glDisable(GL_SCISSOR_TEST);
    if (!frameDrawn)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, width, height);
        Clear(list.clearColor);
        return std::nullopt;
    }
    if (!scene_) return std::nullopt;
    keptScene_.emplace();
    // Copied because the next frame's list is compared with these values after the caller may have
    // changed its own.
    keptScene_->cameras = list.cameras;
    keptScene_->light = list.light;
    keptScene_->meshes = list.meshes;
    keptScene_->clearColor = list.clearColor;
    return Smooth(width, height, changed);
}

} // namespace Engine::GL

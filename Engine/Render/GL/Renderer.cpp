#include "Engine/Render/GL/Renderer.h"

namespace Engine::GL
{

namespace
{
void Clear(const Engine::Color& color)
{
    glDepthMask(GL_TRUE);
    glClearColor(color.r, color.g, color.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}
} // namespace

std::unique_ptr<Renderer> Renderer::Create(std::string& error)
{
    std::unique_ptr<Renderer> renderer(new Renderer());
    renderer->meshes_ = std::make_unique<MeshPass>();
    renderer->ui_ = std::make_unique<UiPass>();
    if (!renderer->meshes_->Valid() || !renderer->ui_->Valid())
    {
        error = "shaders did not build: " + renderer->meshes_->Error() + renderer->ui_->Error();
        return nullptr;
    }
    return renderer;
}

void Renderer::Render(const DrawList& list, GLuint framebuffer, int width, int height)
{
    cache_.Sweep();
    bool frameDrawn = false;
    for (const CameraView& camera : list.cameras)
    {
        if (camera.target)
        {
            Framebuffer& target = cache_.Target(camera.target);
            target.BindForDrawing();
            Clear(camera.background);
            meshes_->Draw(list, camera, false, cache_);
            target.Resolve();
            continue;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, width, height);
        if (!frameDrawn) Clear(camera.background);
        meshes_->Draw(list, camera, true, cache_);
        frameDrawn = true;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    if (!frameDrawn) Clear(list.clearColor);
    ui_->Draw(list.ui, width, height, Fonts::Default(), cache_);
}

} // namespace Engine::GL

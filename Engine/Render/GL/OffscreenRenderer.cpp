/*
 * Runs a Renderer on a context and framebuffer of its own and reads the picture back. Create()
 * makes the context first, because the framebuffer and the renderer need it for their GL objects.
 * Draw() makes that context current, renders and resolves; ReadPixels() and SavePng() come after
 * it and use the framebuffer it resolved.
 */
#include "Engine/Render/GL/OffscreenRenderer.h"

#include "Engine/Render/Png.h"
#include "Engine/Render/SceneDrawList.h"

namespace Engine::GL
{

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(int width, int height, std::string& error,
                                                             int samples)
{
    std::unique_ptr<OffscreenRenderer> result(new OffscreenRenderer());
    result->context_ = EglContext::Create(error);
    // The early returns destroy whatever was built so far.
    if (!result->context_) return nullptr;
    // The renderer smooths the 3D layer itself; the picture is read from a plain one.
    result->framebuffer_ = std::make_unique<Framebuffer>(width, height, 1);
    if (!result->framebuffer_->Complete())
    {
        error = "offscreen framebuffer incomplete";
        return nullptr;
    }
    result->renderer_ = Renderer::Create(error, samples);
    if (!result->renderer_) return nullptr;
    return result;
}

void OffscreenRenderer::Draw(const Scene& scene)
{
    Draw(CollectDrawList(scene, Width(), Height()));
}

void OffscreenRenderer::Draw(const DrawList& list)
{
    context_->MakeCurrent();
    framebuffer_->BindForDrawing();
    GLint target = 0;
    // BindForDrawing() decides which framebuffer object is bound, so its name is asked back for
    // Render().
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    renderer_->Render(list, static_cast<GLuint>(target), Width(), Height());
    framebuffer_->Resolve();
}

std::vector<std::uint8_t> OffscreenRenderer::ReadPixels()
{
    return framebuffer_->ReadPixels();
}

bool OffscreenRenderer::SavePng(const std::filesystem::path& file)
{
    return WritePng(file, Width(), Height(), ReadPixels());
}

} // namespace Engine::GL

#pragma once

#include "Engine/Render/DrawList.h"
#include "Engine/Render/GL/GpuCache.h"
#include "Engine/Render/GL/MeshPass.h"
#include "Engine/Render/GL/UiPass.h"

#include <memory>
#include <string>

namespace Engine::GL
{

// Draws a frame's draw list with OpenGL ES 3.0 into a framebuffer: first every render-texture
// camera into its texture, then the frame's camera, then the interface on top.
class Renderer
{
public:
    // Needs a current GL ES 3.0 context; null with the reason when the shaders do not build.
    static std::unique_ptr<Renderer> Create(std::string& error);

    // `framebuffer` 0 is the window's own.
    void Render(const DrawList& list, GLuint framebuffer, int width, int height);

private:
    Renderer() = default;
    GpuCache cache_;
    std::unique_ptr<MeshPass> meshes_;
    std::unique_ptr<UiPass> ui_;
};

} // namespace Engine::GL

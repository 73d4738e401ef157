#pragma once

#include "Engine/Render/DrawList.h"
#include "Engine/Render/GL/EglContext.h"
#include "Engine/Render/GL/Framebuffer.h"
#include "Engine/Render/GL/Renderer.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class Scene;
}

namespace Engine::GL
{

// Draws frames with no window: screenshots, drawing tests and benchmarks.
class OffscreenRenderer
{
public:
    // Null with the reason when the machine has no usable GL ES 3.0. `samples` as for Renderer.
    static std::unique_ptr<OffscreenRenderer> Create(int width, int height, std::string& error,
                                                     int samples = 0);

    int Width() const { return framebuffer_->Width(); }
    int Height() const { return framebuffer_->Height(); }

    void Draw(const Scene& scene);
    void Draw(const DrawList& list);
    const Renderer& Drawing() const { return *renderer_; }
    // RGBA8 of the last frame, rows from the top.
    std::vector<std::uint8_t> ReadPixels();
    bool SavePng(const std::filesystem::path& file);

private:
    OffscreenRenderer() = default;
    std::unique_ptr<EglContext> context_;
    std::unique_ptr<Framebuffer> framebuffer_;
    std::unique_ptr<Renderer> renderer_;
};

} // namespace Engine::GL

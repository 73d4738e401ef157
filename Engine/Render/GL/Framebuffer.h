#pragma once

#include "Engine/Render/GL/PixelRect.h"

#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

namespace Engine::GL
{

// An offscreen colour + depth target whose colour is a texture (render textures are shown by raw
// images). With samples > 1 drawing goes to a multisampled buffer that Resolve() copies down.
class Framebuffer
{
public:
    // A picture only copied into and drawn over needs no depth.
    Framebuffer(int width, int height, int samples, bool withDepth = true);
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Complete() const { return complete_; }
    std::size_t Bytes() const;

    void BindForDrawing() const;
    // Makes the colour texture hold what was drawn.
    void Resolve() const;
    // Copies what was drawn into another framebuffer of the same size (resolving samples).
    void BlitTo(GLuint framebuffer) const;
    // Copies one part of what was drawn to the same place in another of the same size.
    void CopyTo(const Framebuffer& other, const PixelRect& area) const;
    // The depth is not needed after the frame: a tiler need not write it back.
    void DiscardDepth() const;
    GLuint ColorTexture() const { return colorTexture_; }
    // RGBA8, rows from the top; call after Resolve().
    std::vector<std::uint8_t> ReadPixels() const;

private:
    int width_;
    int height_;
    bool complete_ = false;
    int samples_ = 1;
    GLuint resolveFbo_ = 0;
    GLuint colorTexture_ = 0;
    GLuint drawFbo_ = 0; // the multisampled one, or resolveFbo_
    GLuint colorRenderbuffer_ = 0;
    GLuint depthRenderbuffer_ = 0;
};

} // namespace Engine::GL

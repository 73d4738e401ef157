/*
 * Keeps a colour texture in one framebuffer and, when samples are asked for, draws into a second
 * one backed by multisampled storage. Without samples both names are the same framebuffer, so
 * resolving has nothing to do and drawing lands in the texture directly. Drawing comes first, then
 * Resolve(), and only then do the texture and ReadPixels() show the result. The copies and the
 * read leave framebuffer 0 bound, so a caller must bind again before drawing more.
 */
#include "Engine/Render/GL/Framebuffer.h"

#include "Engine/Render/GL/TextureStorage.h"

#include <algorithm>
#include <cstring>

namespace Engine::GL
{

Framebuffer::Framebuffer(int width, int height, int samples, bool withDepth)
    : width_(std::max(width, 1)), height_(std::max(height, 1))
{
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Asking for 8 where the driver allows 4 gives 4, and asking for 0 gives 1, which means no
    // multisampling.
    samples = std::clamp(samples, 1, std::max(maxSamples, 1));
    samples_ = samples;

    colorTexture_ = CreateTexture(GL_RGBA8, width_, height_);

    glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_, 0);

    if (samples > 1)
    {
        glGenRenderbuffers(1, &colorRenderbuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, colorRenderbuffer_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width_, height_);
        glGenFramebuffers(1, &drawFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRenderbuffer_);
    }
    else
        drawFbo_ = resolveFbo_;
    // The drawing framebuffer is still bound here, whichever branch ran, so the depth attaches to
    // it and the check below judges it.
    if (withDepth)
    {
        // Samples 0 is plain storage.
        glGenRenderbuffers(1, &depthRenderbuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthRenderbuffer_);
        // The depth must have the same sample count as the colour, or the framebuffer is
        // incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, GL_DEPTH_COMPONENT24, width_,
                                         height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRenderbuffer_);
    }
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Framebuffer::~Framebuffer()
{
    // With one sample both fields hold the same name, which is deleted once, below.
    if (drawFbo_ != resolveFbo_) glDeleteFramebuffers(1, &drawFbo_);
    glDeleteFramebuffers(1, &resolveFbo_);
    if (colorRenderbuffer_) glDeleteRenderbuffers(1, &colorRenderbuffer_);
    if (depthRenderbuffer_) glDeleteRenderbuffers(1, &depthRenderbuffer_);
    glDeleteTextures(1, &colorTexture_);
}

std::size_t Framebuffer::Bytes() const
{
    // Colour and depth of four bytes a sample, and the plain colour texture beside samples.
    const std::size_t pixels = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    // For 100 by 50 pixels with 4 samples and depth, that is 5000 * 8 * 4 = 160000 bytes, plus
    // 20000 for the texture, 180000 in all.
    const std::size_t perSample = depthRenderbuffer_ ? 8 : 4;
    return pixels * perSample * static_cast<std::size_t>(samples_) + (samples_ > 1 ? pixels * 4 : 0);
}

void Framebuffer::BindForDrawing() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    glViewport(0, 0, width_, height_);
}

namespace
{
// Unscissored and unscaled, so a software rasteriser copies rows rather than drawing a quad.
void Copy(GLuint from, GLuint to, const PixelRect& area)
{
    // The scissor test would clip the blit. It stays off afterwards, so a caller that scissors
    // must enable it again.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    // Source and target rectangles are identical, as OpenGL ES demands when the source is
    // multisampled; the blit then merges the samples.
    glBlitFramebuffer(area.x0, area.y0, area.x1, area.y1, area.x0, area.y0, area.x1, area.y1, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
} // namespace

void Framebuffer::Resolve() const
{
    if (drawFbo_ != resolveFbo_) Copy(drawFbo_, resolveFbo_, {0, 0, width_, height_});
}

void Framebuffer::BlitTo(GLuint framebuffer) const
{
    Copy(drawFbo_, framebuffer, {0, 0, width_, height_});
}

void Framebuffer::CopyTo(const Framebuffer& other, const PixelRect& area) const
{
    // The other framebuffer must be single-sampled, since OpenGL ES refuses to blit into a
    // multisampled one.
    Copy(drawFbo_, other.drawFbo_, area);
}

void Framebuffer::DiscardDepth() const
{
    if (!depthRenderbuffer_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    const GLenum depth = GL_DEPTH_ATTACHMENT;
    // The depth contents are undefined from here on, so the next frame must clear or rewrite them
    // before testing against them.
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &depth);
}

std::vector<std::uint8_t> Framebuffer::ReadPixels() const
{
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height_));
    // Reads the single-sampled side, because glReadPixels cannot read a multisampled framebuffer.
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    std::vector<std::uint8_t> topDown(bottomUp.size());
    // OpenGL returns the bottom row first, so the rows are reversed: with a height of 3, output
    // row 0 comes from row 2.
    for (int y = 0; y < height_; ++y)
        std::memcpy(&topDown[static_cast<std::size_t>(y) * row],
                    &bottomUp[static_cast<std::size_t>(height_ - 1 - y) * row], row);
    return topDown;
}

} // namespace Engine::GL

#pragma once

#include "Engine/Render/GL/ShaderProgram.h"

namespace Engine::GL
{

// Smooths the edges of a drawn picture into the bound framebuffer in one full-screen pass.
class EdgeFilter
{
public:
    EdgeFilter();
    ~EdgeFilter();
    EdgeFilter(const EdgeFilter&) = delete;
    EdgeFilter& operator=(const EdgeFilter&) = delete;

    // How far (pixels) a change in the picture can show in the filtered one.
    static constexpr int Reach = 6;

    bool Valid() const { return mask_.Valid() && program_.Valid(); }
    std::string Error() const { return mask_.Error() + program_.Error(); }
    // Into the bound framebuffer, which needs a depth buffer for it.
    void Draw(GLuint picture, int width, int height);

private:
    ShaderProgram mask_;
    ShaderProgram program_;
    GLuint vao_ = 0;
};

// True for rasterisers that run on the CPU, where every sample costs shading time.
bool SoftwareRasteriser();

} // namespace Engine::GL

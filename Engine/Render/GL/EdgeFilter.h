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

    bool Valid() const { return program_.Valid(); }
    const std::string& Error() const { return program_.Error(); }
    void Draw(GLuint picture, int width, int height);

private:
    ShaderProgram program_;
    GLuint vao_ = 0;
};

// True for rasterisers that run on the CPU, where every sample costs shading time.
bool SoftwareRasteriser();

} // namespace Engine::GL

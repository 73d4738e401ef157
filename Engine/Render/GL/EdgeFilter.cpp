/*
 * Smooths a picture's edges in two full-screen draws that talk through the depth buffer. The mask
 * program copies the picture and writes a depth for each pixel, then the filter program runs only
 * where that depth lets it through, so flat areas skip the costlier shader. A separate check tells
 * whether the renderer's name is that of a CPU rasteriser.
 */
#include "Engine/Render/GL/EdgeFilter.h"

#include "Engine/Render/GL/Shaders.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace Engine::GL
{

EdgeFilter::EdgeFilter()
    : mask_(Shaders::ScreenVertex, std::string(Shaders::EdgeFilterCommon) + Shaders::EdgeMaskMain),
      program_(Shaders::ScreenVertex, std::string(Shaders::EdgeFilterCommon) + Shaders::EdgeFilterMain)
{
    // No attributes are ever attached, yet drawing needs a vertex array bound.
    glGenVertexArrays(1, &vao_);
}

EdgeFilter::~EdgeFilter()
{
    glDeleteVertexArrays(1, &vao_);
}

void EdgeFilter::Draw(GLuint picture, int width, int height)
{
    if (!Valid()) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    // The picture as it is, with the pixels off any edge marked far.
    mask_.Use();
    glUniform1i(mask_.Uniform("uScene"), 0);
    // Depth is written only while the depth test is on, so the test is enabled and set to pass
    // everywhere.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // The full-screen triangle lies between near and far: the depth test passes only on edges.
    program_.Use();
    glUniform1i(program_.Uniform("uScene"), 0);
    glUniform2f(program_.Uniform("uTexel"), 1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
    glDepthFunc(GL_GREATER);
    // The marks must stay as the mask left them while they are being tested against.
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DEPTH_TEST);
}

bool SoftwareRasteriser()
{
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // A null name becomes an empty string, which matches none of the words below and so counts as
    // hardware.
    std::string renderer = name ? name : "";
    std::transform(renderer.begin(), renderer.end(), renderer.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* cpu : {"llvmpipe", "softpipe", "swiftshader", "software"})
        if (renderer.find(cpu) != std::string::npos) return true;
    return false;
}

} // namespace Engine::GL

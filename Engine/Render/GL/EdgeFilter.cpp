#include "Engine/Render/GL/EdgeFilter.h"

#include "Engine/Render/GL/Shaders.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace Engine::GL
{

EdgeFilter::EdgeFilter() : program_(Shaders::ScreenVertex, Shaders::EdgeFilterFragment)
{
    glGenVertexArrays(1, &vao_);
}

EdgeFilter::~EdgeFilter()
{
    glDeleteVertexArrays(1, &vao_);
}

void EdgeFilter::Draw(GLuint picture, int width, int height)
{
    if (!Valid()) return;
    program_.Use();
    glUniform1i(program_.Uniform("uScene"), 0);
    glUniform2f(program_.Uniform("uTexel"), 1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

bool SoftwareRasteriser()
{
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::string renderer = name ? name : "";
    std::transform(renderer.begin(), renderer.end(), renderer.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* cpu : {"llvmpipe", "softpipe", "swiftshader", "software"})
        if (renderer.find(cpu) != std::string::npos) return true;
    return false;
}

} // namespace Engine::GL

#pragma once

#include <GLES3/gl3.h>

#include <string>
#include <string_view>

namespace Engine::GL
{

// One linked GLSL ES 300 program. Compile and link errors are kept for the log, never thrown:
// a broken shader leaves the program invalid and its draws are skipped.
class ShaderProgram
{
public:
    ShaderProgram(std::string_view vertexSource, std::string_view fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool Valid() const { return program_ != 0; }
    const std::string& Error() const { return error_; }
    GLuint Id() const { return program_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    void Use() const { glUseProgram(program_); }

private:
    GLuint Compile(GLenum stage, std::string_view source);
    GLuint program_ = 0;
    std::string error_;
};

} // namespace Engine::GL

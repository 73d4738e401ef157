/*
 * Builds one GL program from two sources and owns it until destruction. Compile adds a failed
 * stage's log to the shared error text, and the constructor links only when both stages compiled,
 * so the id stays 0 after a failure at either step.
 */
#include "Engine/Render/GL/ShaderProgram.h"

#include <vector>

namespace Engine::GL
{

namespace
{
std::string InfoLog(GLuint object, bool isProgram)
{
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminator and is 0 without a log; one zero byte then still
    // makes an empty C string.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}
} // namespace

GLuint ShaderProgram::Compile(GLenum stage, std::string_view source)
{
    GLuint shader = glCreateShader(stage);
    const char* text = source.data();
    const GLint length = static_cast<GLint>(source.size());
    // The explicit length lets the view come without a terminator.
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok)
    {
        error_ += InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

ShaderProgram::ShaderProgram(std::string_view vertexSource, std::string_view fragmentSource)
{
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    // Compiled even after a vertex failure, so one run reports both stages' errors.
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (vertex && fragment)
    {
        GLuint program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok)
            program_ = program;
        else
        {
            error_ += InfoLog(program, true);
            glDeleteProgram(program);
        }
    }
    // A shader still attached to a live program is only marked here and goes with that program.
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
}

ShaderProgram::~ShaderProgram()
{
    if (program_) glDeleteProgram(program_);
}

} // namespace Engine::GL

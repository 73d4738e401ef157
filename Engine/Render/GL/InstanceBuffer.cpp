/*
 * Gathers per-instance values in one flat float array, sends them to a single GL buffer and points
 * instanced attributes into it. The order is Clear(), Add() for each draw, Upload(), then Bind()
 * with the first instance of each batch. Add() and Bind() have to agree on the order of the
 * fields, and Floats on their total.
 */
#include "Engine/Render/GL/InstanceBuffer.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace Engine::GL
{

InstanceBuffer::InstanceBuffer()
{
    glGenBuffers(1, &buffer_);
}

InstanceBuffer::~InstanceBuffer()
{
    glDeleteBuffers(1, &buffer_);
}

void InstanceBuffer::Add(const MeshDraw& draw)
{
    const float* model = glm::value_ptr(draw.model);
    data_.insert(data_.end(), model, model + 16);
    // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2
    // multiplies a normal's x by 0.5.
    const glm::mat3 normals = glm::inverseTranspose(glm::mat3(draw.model));
    const float* n = glm::value_ptr(normals);
    data_.insert(data_.end(), n, n + 9);
    for (const Engine::Color& c : {draw.color, draw.emission, draw.specular})
        data_.insert(data_.end(), {c.r, c.g, c.b, c.a});
}

void InstanceBuffer::Upload()
{
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data_.size() * sizeof(float)), data_.data(),
                 GL_STREAM_DRAW);
}

void InstanceBuffer::Bind(std::size_t first) const
{
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    constexpr GLsizei stride = Floats * sizeof(float);
    // The batch's start goes into the pointers themselves: instance 2 begins at byte 2 * 37 * 4 =
    // 296.
    std::size_t offset = first * Floats * sizeof(float);
    auto attribute = [&](GLuint index, GLint size)
    {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
        glVertexAttribDivisor(index, 1);
        offset += static_cast<std::size_t>(size) * sizeof(float);
    };
    // A matrix attribute takes one location per column.
    for (GLuint column = 0; column < 4; ++column)
        attribute(FirstAttribute + column, 4);
    for (GLuint column = 0; column < 3; ++column)
        attribute(FirstAttribute + 4 + column, 3);
    for (GLuint colour = 0; colour < 3; ++colour)
        attribute(FirstAttribute + 7 + colour, 4);
}

} // namespace Engine::GL

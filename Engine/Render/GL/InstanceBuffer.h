#pragma once

#include "Engine/Render/DrawList.h"

#include <GLES3/gl3.h>

#include <vector>

namespace Engine::GL
{

// What differs between draws of one mesh, for drawing them all in one call: the model matrix
// (attributes 3-6), its normal matrix (7-9), the colour, the emission and the highlight (10-12).
class InstanceBuffer
{
public:
    static constexpr GLuint FirstAttribute = 3;

    InstanceBuffer();
    ~InstanceBuffer();
    InstanceBuffer(const InstanceBuffer&) = delete;
    InstanceBuffer& operator=(const InstanceBuffer&) = delete;

    void Clear() { data_.clear(); }
    void Add(const MeshDraw& draw);
    std::size_t Count() const { return data_.size() / Floats; }
    // Sends what was added since Clear() to the GPU.
    void Upload();
    // Points the bound vertex array's instance attributes at the instances from `first` on.
    void Bind(std::size_t first) const;

private:
    static constexpr std::size_t Floats = 16 + 9 + 12;
    GLuint buffer_ = 0;
    std::vector<float> data_;
};

} // namespace Engine::GL

#pragma once

#include "Engine/Render/GL/Framebuffer.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/Texture.h"

#include <GLES3/gl3.h>
#include <glm/vec3.hpp>

#include <memory>
#include <unordered_map>

namespace Engine::GL
{

// GPU copies of meshes, pictures and render targets, keyed by the object they copy. An entry
// whose object has gone is dropped by Sweep(), so a new object at the same address is never
// mistaken for the old one.
class GpuCache
{
public:
    struct GpuMesh
    {
        GLuint vao = 0;
        GLuint buffers[2] = {0, 0};
        GLsizei indexCount = 0;
        // Bounding box in model space (centre ± halfSize) and the sphere round it, for culling.
        glm::vec3 centre{0.0f};
        glm::vec3 halfSize{0.0f};
        float radius = 0.0f;
        std::size_t bytes = 0;
    };
    struct GpuTexture
    {
        GLuint id = 0;
        bool bottomUp = false; // render targets store their first row at the bottom
    };

    GpuCache() = default;
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    // Null for a mesh that cannot be drawn (said once in the log).
    const GpuMesh* Mesh(const std::shared_ptr<const Engine::Mesh>& mesh);
    GpuTexture Texture(const std::shared_ptr<Engine::Texture>& texture);
    Framebuffer& Target(const std::shared_ptr<RenderTexture>& texture);
    void Sweep();
    // What the copies take in the GPU's memory.
    std::size_t Bytes() const;

private:
    template <typename Source, typename Value> struct Entry
    {
        std::weak_ptr<Source> source;
        Value value;
    };
    struct UploadedTexture
    {
        GLuint id = 0;
        std::uint64_t version = 0;
        std::size_t bytes = 0;
    };

    std::unordered_map<const void*, Entry<const Engine::Mesh, GpuMesh>> meshes_;
    std::unordered_map<const void*, Entry<Engine::Texture, UploadedTexture>> textures_;
    std::unordered_map<const void*, Entry<Engine::Texture, std::unique_ptr<Framebuffer>>> targets_;
};

} // namespace Engine::GL

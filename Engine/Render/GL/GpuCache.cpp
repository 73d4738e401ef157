#include "Engine/Render/GL/GpuCache.h"

#include "Engine/Log.h"

#include <glm/geometric.hpp>

#include <vector>

namespace Engine::GL
{

namespace
{
void Release(const GpuCache::GpuMesh& mesh)
{
    glDeleteVertexArrays(1, &mesh.vao);
    glDeleteBuffers(2, mesh.buffers);
}

GpuCache::GpuMesh Upload(const Engine::Mesh& mesh)
{
    // Interleaved position, normal, colour: 10 floats a vertex.
    std::vector<float> vertices;
    vertices.reserve(mesh.VertexCount() * 10);
    for (std::size_t i = 0; i < mesh.VertexCount(); ++i)
    {
        const auto& p = mesh.positions[i];
        const auto& n = mesh.normals[i];
        const auto& c = mesh.colors[i];
        vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a});
    }
    GpuCache::GpuMesh gpu;
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(2, gpu.buffers);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    constexpr GLsizei stride = 10 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    const Engine::Mesh::Bounds bounds = mesh.GetBounds();
    gpu.centre = (bounds.min + bounds.max) * 0.5f;
    gpu.radius = glm::length(bounds.max - gpu.centre);
    return gpu;
}
} // namespace

GpuCache::~GpuCache()
{
    for (auto& [key, entry] : meshes_)
        Release(entry.value);
    for (auto& [key, entry] : textures_)
        glDeleteTextures(1, &entry.value.id);
}

const GpuCache::GpuMesh* GpuCache::Mesh(const std::shared_ptr<const Engine::Mesh>& mesh)
{
    auto it = meshes_.find(mesh.get());
    if (it != meshes_.end() && !it->second.source.expired())
        return it->second.value.indexCount ? &it->second.value : nullptr;
    if (it != meshes_.end())
    {
        Release(it->second.value);
        meshes_.erase(it);
    }
    GpuMesh gpu;
    if (mesh->IsValid())
        gpu = Upload(*mesh);
    else
        Log::Warning("Renderer: mesh \"" + mesh->name + "\" has mismatched attributes or indices; not drawn");
    auto& entry = meshes_[mesh.get()];
    entry = {mesh, gpu};
    return gpu.indexCount ? &entry.value : nullptr;
}

GpuCache::GpuTexture GpuCache::Texture(const std::shared_ptr<Engine::Texture>& texture)
{
    if (auto target = std::dynamic_pointer_cast<RenderTexture>(texture))
        return {Target(target).ColorTexture(), true};
    auto* picture = static_cast<Texture2D*>(texture.get());
    auto it = textures_.find(texture.get());
    if (it != textures_.end() && it->second.source.expired())
    {
        glDeleteTextures(1, &it->second.value.id);
        textures_.erase(it);
        it = textures_.end();
    }
    if (it == textures_.end())
    {
        UploadedTexture fresh;
        glGenTextures(1, &fresh.id);
        it = textures_.emplace(texture.get(), Entry<Engine::Texture, UploadedTexture>{texture, fresh}).first;
    }
    UploadedTexture& uploaded = it->second.value;
    if (uploaded.version != picture->Version())
    {
        glBindTexture(GL_TEXTURE_2D, uploaded.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const bool empty = picture->Width() == 0 || picture->Height() == 0;
        const std::uint8_t white[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, empty ? 1 : picture->Width(), empty ? 1 : picture->Height(),
                     0, GL_RGBA, GL_UNSIGNED_BYTE, empty ? white : picture->Pixels().data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        uploaded.version = picture->Version();
    }
    return {uploaded.id, false};
}

Framebuffer& GpuCache::Target(const std::shared_ptr<RenderTexture>& texture)
{
    auto it = targets_.find(texture.get());
    if (it == targets_.end() || it->second.source.expired())
    {
        auto& entry = targets_[texture.get()];
        entry.source = texture;
        entry.value = std::make_unique<Framebuffer>(texture->Width(), texture->Height(), 1);
        return *entry.value;
    }
    return *it->second.value;
}

void GpuCache::Sweep()
{
    std::erase_if(meshes_,
                  [](auto& item)
                  {
                      if (!item.second.source.expired()) return false;
                      Release(item.second.value);
                      return true;
                  });
    std::erase_if(textures_,
                  [](auto& item)
                  {
                      if (!item.second.source.expired()) return false;
                      glDeleteTextures(1, &item.second.value.id);
                      return true;
                  });
    std::erase_if(targets_, [](auto& item) { return item.second.source.expired(); });
}

} // namespace Engine::GL

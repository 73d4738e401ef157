/*
 * Copies meshes and pictures into GL objects on first use and keeps them in maps keyed by the
 * source's address, each beside a weak pointer to that source. Mesh(), Texture() and Target() look
 * the address up, replace an entry whose source has expired, and hand back the live copy. Sweep()
 * frees copies whose sources are gone, and Bytes() adds up what the entries hold. The GL names
 * belong to the context they were made in, so it has to be current for the lookups, for Sweep()
 * and for the destructor.
 */
#include "Engine/Render/GL/GpuCache.h"

#include "Engine/Log.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <vector>

namespace Engine::GL
{

namespace
{
// Leaves the ids in the struct as they were, so the caller has to drop or overwrite the entry
// afterwards. GL ignores zero ids, which is what the entry of a rejected mesh holds.
void Release(const GpuCache::GpuMesh& mesh)
{
    glDeleteVertexArrays(1, &mesh.vao);
    glDeleteBuffers(2, mesh.buffers);
}

// Expects a mesh that passed IsValid(): normals and colours are read at the position's index with
// no check of their own.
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
    // Bound before the index buffer and the attribute pointers are set, because the vertex array
    // is what records them; a draw then gets them back by binding the vao alone.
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
    // The normal starts 3 floats in, at byte 12, and the colour 6 floats in, at byte 24, of a
    // 40-byte vertex.
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    // Floats and indices both take 4 bytes: 4 vertices and 6 indices make (40 + 6) * 4 = 184.
    gpu.bytes = (vertices.size() + mesh.indices.size()) * 4;
    const Engine::Mesh::Bounds bounds = mesh.GetBounds();
    gpu.centre = (bounds.min + bounds.max) * 0.5f;
    gpu.halfSize = bounds.max - gpu.centre;
    // Half the box's diagonal, so the sphere reaches the corners: half sizes 1, 2 and 2 give 3.
    gpu.radius = glm::length(gpu.halfSize);
    return gpu;
}
// Each smaller level averages 2x2 of the one above. Made here rather than by the driver, which
// on a software rasteriser builds a blit pipeline for it and holds up the first frame.
void UploadWithMipmaps(int width, int height, std::vector<std::uint8_t> level)
{
    // Goes on until the 1x1 level is in place, as a mipmapped filter needs the whole chain: 4x2 is
    // followed by 2x1 and 1x1. Both sides must be at least 1 on entry, or the clamp below would
    // give index -1.
    for (int mip = 0;; ++mip)
    {
        glTexImage2D(GL_TEXTURE_2D, mip, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
        if (width == 1 && height == 1) return;
        const int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
        std::vector<std::uint8_t> next(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 4; ++c)
                {
                    int sum = 0;
                    for (int dy = 0; dy < 2; ++dy)
                        for (int dx = 0; dx < 2; ++dx)
                        {
                            // The clamp matters once one side is down to 1: at width 1, dx = 1
                            // would read past the row, so column 0 is counted twice instead.
                            const int sx = std::min(x * 2 + dx, width - 1), sy = std::min(y * 2 + dy, height - 1);
                            sum += level[(static_cast<std::size_t>(sy) * static_cast<std::size_t>(width) +
                                          static_cast<std::size_t>(sx)) * 4 + static_cast<std::size_t>(c)];
                        }
                    // Adding 2 rounds to nearest, so a sum of 6 gives 2 rather than 1. The largest
                    // sum, 1020, still gives 255 and fits the byte.
                    next[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4 +
                         static_cast<std::size_t>(c)] = static_cast<std::uint8_t>((sum + 2) / 4);
                }
        level = std::move(next);
        width = w;
        height = h;
    }
}
} // namespace

// Framebuffers in targets_ need no loop, since their unique_ptrs destroy them with the map.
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
    // An index count of 0 marks a mesh with nothing to draw. Its entry is kept so that the check
    // and the warning are not repeated while the mesh lives.
    if (it != meshes_.end() && !it->second.source.expired())
        return it->second.value.indexCount ? &it->second.value : nullptr;
    // A new mesh has taken the address of one that is gone, so the old GL objects are freed before
    // the key is used again.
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
    // An unordered_map does not move its elements when it grows, so the returned pointer holds
    // until this entry is erased.
    auto& entry = meshes_[mesh.get()];
    entry = {mesh, gpu};
    return gpu.indexCount ? &entry.value : nullptr;
}

GpuCache::GpuTexture GpuCache::Texture(const std::shared_ptr<Engine::Texture>& texture)
{
    if (auto target = std::dynamic_pointer_cast<RenderTexture>(texture))
        return {Target(target).ColorTexture(), true};
    // Whatever is not a RenderTexture is taken for a Texture2D without a check; another kind of
    // texture would need its own branch before this.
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
    // A fresh entry has version 0, so the first upload depends on the picture's version being
    // something else.
    if (uploaded.version != picture->Version())
    {
        glBindTexture(GL_TEXTURE_2D, uploaded.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const bool empty = picture->Width() == 0 || picture->Height() == 0;
        const std::uint8_t white[4] = {255, 255, 255, 255};
        // An empty picture becomes one white pixel, whose single level is already a complete mip
        // chain.
        if (empty)
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        else
            UploadWithMipmaps(picture->Width(), picture->Height(), picture->Pixels());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        uploaded.version = picture->Version();
        // The mipmaps add a third.
        uploaded.bytes = empty ? 4 : static_cast<std::size_t>(picture->Width()) * picture->Height() * 16 / 3;
    }
    return {uploaded.id, false};
}

Framebuffer& GpuCache::Target(const std::shared_ptr<RenderTexture>& texture)
{
    auto it = targets_.find(texture.get());
    if (it == targets_.end() || it->second.source.expired())
    {
        // Finds the expired entry or makes a new one; assigning the value below destroys the old
        // Framebuffer. The size is read only here, at creation.
        auto& entry = targets_[texture.get()];
        entry.source = texture;
        entry.value = std::make_unique<Framebuffer>(texture->Width(), texture->Height(), 1);
        return *entry.value;
    }
    return *it->second.value;
}

std::size_t GpuCache::Bytes() const
{
    std::size_t bytes = 0;
    for (const auto& [key, entry] : meshes_)
        bytes += entry.value.bytes;
    for (const auto& [key, entry] : textures_)
        bytes += entry.value.bytes;
    for (const auto& [key, entry] : targets_)
        bytes += entry.value->Bytes();
    return bytes;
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
    // Erasing is enough here because the entry owns its Framebuffer, while the two maps above hold
    // bare GL names that have to be deleted first.
    std::erase_if(targets_, [](auto& item) { return item.second.source.expired(); });
}

} // namespace Engine::GL

#pragma once

#include "Engine/Render/NamedRegistry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{

// Anything a raw image can show: a picture in memory or a camera's render target.
class Texture
{
public:
    virtual ~Texture() = default;
    int Width() const { return width_; }
    int Height() const { return height_; }

protected:
    Texture(int width, int height) : width_(width), height_(height) {}
    int width_;
    int height_;

private:
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
};

// RGBA8 pixels, rows from the top. The version grows with every change so the GPU copy can follow.
class Texture2D : public Texture
{
public:
    Texture2D(int width, int height, std::vector<std::uint8_t> rgba = {});
    static std::shared_ptr<Texture2D> Create(int width, int height, std::vector<std::uint8_t> rgba = {})
    {
        return std::make_shared<Texture2D>(width, height, std::move(rgba));
    }

    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    // Pixels of another size replace the picture (a downloaded avatar, for example).
    void SetPixels(int width, int height, std::vector<std::uint8_t> rgba);
    std::uint64_t Version() const { return version_; }

private:
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 1;
};

// A camera's drawing target that a raw image can show; the GPU side lives as long as this object.
class RenderTexture : public Texture
{
public:
    RenderTexture(int width, int height, int depthBits);
    static std::shared_ptr<RenderTexture> Create(int width, int height, int depthBits)
    {
        return std::make_shared<RenderTexture>(width, height, depthBits);
    }
    int DepthBits() const { return depthBits_; }

private:
    int depthBits_;
};

// A named picture for images: icons, previews, badges.
struct Sprite
{
    std::string name;
    std::shared_ptr<Texture2D> texture;
};

using SpriteRegistry = NamedRegistry<Sprite>;

} // namespace Engine

#include "Engine/Render/Texture.h"

#include <algorithm>

namespace Engine
{

namespace
{
int NonNegative(int v)
{
    return std::max(v, 0);
}
} // namespace

Texture2D::Texture2D(int width, int height, std::vector<std::uint8_t> rgba)
    : Texture(NonNegative(width), NonNegative(height))
{
    SetPixels(width_, height_, std::move(rgba));
    version_ = 1;
}

void Texture2D::SetPixels(int width, int height, std::vector<std::uint8_t> rgba)
{
    width_ = NonNegative(width);
    height_ = NonNegative(height);
    // A short buffer is padded with white rather than read past its end.
    rgba.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0xFF);
    pixels_ = std::move(rgba);
    ++version_;
}

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : Texture(std::max(width, 1), std::max(height, 1)), depthBits_(depthBits)
{
}

} // namespace Engine

/*
 * Copies the wanted pixels, sets every alpha byte of the copy to 255 and lets stb_image_write
 * encode it.
 */
#include "Engine/Render/Png.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace Engine
{

bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba)
{
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    // Rejecting non-positive sizes here keeps a wrapped size from being used below. A longer
    // buffer passes, and its tail is ignored.
    if (width <= 0 || height <= 0 || rgba.size() < size) return false;
    std::vector<std::uint8_t> opaque(rgba.begin(), rgba.begin() + static_cast<std::ptrdiff_t>(size));
    for (std::size_t i = 3; i < size; i += 4)
        opaque[i] = 0xFF;
    // Fast compression: screenshots are written while the game waits.
    stbi_write_png_compression_level = 2;
    return stbi_write_png(file.string().c_str(), width, height, 4, opaque.data(), width * 4) != 0;
}

} // namespace Engine

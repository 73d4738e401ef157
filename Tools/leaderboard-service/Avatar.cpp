/*
 * Draws a small portrait into a buffer of three bytes a pixel and encodes it as PNG in memory. The
 * name decides the background through a hash; the figure is two ellipses in a fixed colour.
 * Nothing is kept between calls.
 */
#include "Tools/leaderboard-service/Avatar.h"

#include <array>
#include <cstdint>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace
{
constexpr int SIDE = 128;

using Rgb = std::array<std::uint8_t, 3>;

// One of a few soft colours, picked by an FNV-1a hash of the name.
Rgb Background(const std::string& name)
{
    static constexpr Rgb COLOURS[] = {{0x54, 0xA0, 0xFF}, {0xFF, 0x9F, 0x43}, {0x2E, 0xCC, 0x71}, {0xA5, 0x5E, 0xEA},
                                      {0xFF, 0x6B, 0x6B}, {0x1D, 0xD1, 0xA1}, {0xF7, 0xB7, 0x31}, {0x48, 0x6D, 0xE0}};
    std::uint32_t hash = 2166136261u;
    // The cast makes bytes from 0x80 up hash alike whether char is signed or not; the product
    // wraps at 32 bits, as FNV-1a needs.
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return COLOURS[hash % std::size(COLOURS)];
}

bool Inside(float x, float y, float cx, float cy, float rx, float ry)
{
    const float dx = (x - cx) / rx;
    const float dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0f;
}

// stb_image_write may hand over the data in pieces, so each call appends to the string behind
// context.
void Append(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}
} // namespace

std::string AvatarPng(const std::string& name)
{
    const Rgb back = Background(name);
    const Rgb figure = {0xFF, 0xF8, 0xEA};
    std::vector<std::uint8_t> rgb(SIDE * SIDE * 3);
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x)
        {
            // Tests the pixel's centre, not its corner.
            const float px = x + 0.5f;
            const float py = y + 0.5f;
            const bool head = Inside(px, py, 64.0f, 50.0f, 24.0f, 24.0f);
            // The head spans y 26 to 74 and this ellipse starts at 84, which leaves a neck gap;
            // the picture's edge cuts it off at 128.
            const bool shoulders = py > 84.0f && Inside(px, py, 64.0f, 124.0f, 46.0f, 40.0f);
            const Rgb& colour = head || shoulders ? figure : back;
            std::copy(colour.begin(), colour.end(), rgb.begin() + (y * SIDE + x) * 3);
        }
    std::string png;
    stbi_write_png_to_func(Append, &png, SIDE, SIDE, 3, rgb.data(), SIDE * 3);
    return png;
}

/*
 * Holds a colour as four floats, with operators that also work at compile time. They treat alpha
 * like the other channels and do not clamp, so results may leave the range 0 to 1. Lerp is built
 * on them and clamps only its factor.
 */
#pragma once

#include <algorithm>
#include <cstdint>

namespace Engine
{

// Linear RGBA in [0, 1]; arithmetic is per channel so fades can be written as a + t * (b - a).
struct Color
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha)
    {
    }

    // From 0xRRGGBB, the way designers hand colours over.
    static constexpr Color Hex(std::uint32_t rgb, float alpha = 1.0f)
    {
        // Each byte is shifted down, masked and divided by 255: 0xFF8000 gives red 1, green 128 /
        // 255 or about 0.502, and blue 0. Bits above the lowest 24 are ignored.
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    static constexpr Color Lerp(const Color& from, const Color& to, float t)
    {
        // Keeps the result between the two colours: a t of 1.5 gives the same as 1.
        t = std::clamp(t, 0.0f, 1.0f);
        return from + (to - from) * t;
    }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    friend constexpr Color operator+(const Color& x, const Color& y)
    {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(const Color& x, const Color& y)
    {
        // Channels may come out negative, which Lerp needs when a channel falls.
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    friend constexpr Color operator*(const Color& x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    friend constexpr Color operator*(float s, const Color& x) { return x * s; }
    friend constexpr Color operator*(const Color& x, const Color& y)
    {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    // Compares the floats exactly, so rounding can make a computed colour unequal to a literal
    // one.
    friend constexpr bool operator==(const Color&, const Color&) = default;
};

} // namespace Engine

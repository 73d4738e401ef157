#pragma once

#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>

namespace Engine::GL
{

// Pixels of a frame, origin bottom-left; x1 and y1 are one past the last column and row.
struct PixelRect
{
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    int Width() const { return x1 - x0; }
    int Height() const { return y1 - y0; }
    bool operator==(const PixelRect&) const = default;

    // The pixels an area from `low` to `high` (pixels, fractions allowed) touches, a pixel more on
    // each side for the rasteriser's rounding, within a frame of the given size; all of the frame
    // when the area is not made of numbers.
    static PixelRect Around(glm::vec2 low, glm::vec2 high, int width, int height)
    {
        if (!std::isfinite(low.x) || !std::isfinite(low.y) || !std::isfinite(high.x) || !std::isfinite(high.y))
            return {0, 0, width, height};
        const auto clamped = [](float at, int size)
        { return static_cast<int>(std::clamp(at, 0.0f, static_cast<float>(size))); };
        const PixelRect rect{clamped(std::floor(low.x) - 1.0f, width), clamped(std::floor(low.y) - 1.0f, height),
                             clamped(std::ceil(high.x) + 1.0f, width), clamped(std::ceil(high.y) + 1.0f, height)};
        return rect.Empty() ? PixelRect{} : rect;
    }

    bool Overlaps(const PixelRect& other) const
    {
        return x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1;
    }

    // The smallest rectangle holding both.
    void Add(const PixelRect& other)
    {
        if (other.Empty()) return;
        if (Empty())
        {
            *this = other;
            return;
        }
        x0 = std::min(x0, other.x0);
        y0 = std::min(y0, other.y0);
        x1 = std::max(x1, other.x1);
        y1 = std::max(y1, other.y1);
    }

    // Wider by `by` pixels on each side, within a frame of the given size.
    PixelRect Grown(int by, int width, int height) const
    {
        if (Empty()) return *this;
        return {std::max(x0 - by, 0), std::max(y0 - by, 0), std::min(x1 + by, width), std::min(y1 + by, height)};
    }
};

} // namespace Engine::GL

#pragma once

#include <algorithm>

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

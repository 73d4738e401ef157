#pragma once

#include <glm/vec2.hpp>

#include <glm/common.hpp>

namespace Engine::UI
{

// An axis-aligned rectangle: corner (x, y) at the bottom-left, then width and height.
struct Rect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float XMin() const { return x; }
    float YMin() const { return y; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    glm::vec2 Size() const { return {width, height}; }

    bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= XMax() && p.y >= y && p.y <= YMax(); }

    static Rect MinMax(glm::vec2 min, glm::vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    // The overlap, empty (zero size) when there is none.
    static Rect Intersect(const Rect& a, const Rect& b)
    {
        const glm::vec2 low = glm::max(a.Min(), b.Min());
        const glm::vec2 high = glm::max(low, glm::min(a.Max(), b.Max()));
        return MinMax(low, high);
    }
};

} // namespace Engine::UI

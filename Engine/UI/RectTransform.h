#pragma once

#include "Engine/Component.h"
#include "Engine/UI/Rect.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>

namespace Engine
{
class SceneObject;
}

namespace Engine::UI
{

class Canvas;

// The placement of an interface element inside its parent's rectangle. Anchors are fractions of
// the parent rectangle; the element's pivot sits at the anchor point plus the anchored position;
// its size is the anchors' span plus the size delta. The object's transform carries the result
// (local position, and its own rotation and scale), so moving the transform directly, re-parenting
// or resizing the parent keeps both views in step. World space of a screen canvas is pixels,
// origin bottom-left.
class RectTransform : public Component
{
public:
    enum class Axis
    {
        Horizontal,
        Vertical
    };

    RectTransform();
    // The object's rectangle, added if it has none yet.
    static RectTransform& Ensure(SceneObject& object);

    glm::vec2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(glm::vec2 value);
    glm::vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(glm::vec2 value);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    glm::vec2 Pivot() const { return pivot_; }
    void SetPivot(glm::vec2 value);
    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 value);
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(glm::vec2 value);
    // Makes the element that long along one axis, whatever its anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Fills the parent: anchors at its corners, no offsets.
    void Stretch();

    glm::vec2 Size() const;
    // In the element's own space, relative to its pivot.
    Rect GetRect() const;
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> GetWorldCorners() const;
    // The world-space bounds of the corners.
    Rect WorldRect() const;
    bool ContainsWorldPoint(glm::vec2 point) const;

    RectTransform* ParentRect() const;

private:
    friend class Canvas;
    glm::vec2 AnchorReference() const;
    void Sync() const;
    void SyncUp() const;
    void Apply() const;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f};
    Canvas* driver_ = nullptr; // a root canvas sizing this rectangle to the screen
    // The transform is the shared truth; these remember what was last written to it.
    mutable glm::vec2 anchored_{0.0f};
    mutable glm::vec2 writtenLocal_{0.0f};
    mutable glm::vec2 writtenReference_{0.0f};
    mutable const SceneObject* writtenParent_ = nullptr;
};

} // namespace Engine::UI

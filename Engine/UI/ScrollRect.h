#pragma once

#include "Engine/Behaviour.h"

#include <glm/vec2.hpp>

namespace Engine::UI
{

class RectTransform;

// Lets the player drag a content rectangle inside a viewport, clamped so the content always
// covers it, gliding on after release. Normalized position (0, 0) shows the bottom-left end of
// the content and (0, 1) its top.
class ScrollRect : public Behaviour
{
public:
    ~ScrollRect() override;

    RectTransform* Content() const { return content_; }
    void SetContent(RectTransform* content) { content_ = content; }
    // The visible window; the scroll view's own rectangle when unset.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool value) { horizontal_ = value; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool value) { vertical_ = value; }
    // How far one notch of the mouse wheel moves the content, in the viewport's units.
    float ScrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float value) { scrollSensitivity_ = value; }

    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 value);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    // The part of the content the view shows along each axis, 1 when it shows it all.
    glm::vec2 VisibleShare() const;
    void SetVerticalNormalizedPosition(float value);
    void StopMovement() { velocity_ = glm::vec2(0.0f); }

    // Pointer routing: a drag moved by `screenDelta` pixels this frame, and its end.
    void OnDrag(glm::vec2 screenDelta);
    void OnEndDrag();
    // The mouse wheel or a touchpad over the view, in notches (Input::MouseScrollDelta()): rolled
    // away from the player it shows what lies above. A view that only scrolls sideways takes the
    // wheel's rolling as sideways.
    void OnScroll(glm::vec2 notches);

    void LateUpdate() override;
    void OnDisable() override { StopMovement(); }

private:
    // Content bounds and viewport bounds in the viewport's space.
    bool Bounds(glm::vec2& contentMin, glm::vec2& contentSize, glm::vec2& viewSize) const;
    void MoveContent(glm::vec2 viewportDelta);

    RectTransform* content_ = nullptr;
    RectTransform* viewport_ = nullptr;
    bool horizontal_ = false;
    bool vertical_ = true;
    float scrollSensitivity_ = 120.0f;
    bool dragging_ = false;
    glm::vec2 velocity_{0.0f}; // viewport units per second
    glm::vec2 dragThisFrame_{0.0f};
};

} // namespace Engine::UI

/*
 * Moves a content rectangle inside a viewport for drags, wheel steps and positions set by code.
 * These shift it through MoveContent without limiting it; LateUpdate then turns drag distance into
 * speed or glides on, measures again with Bounds and pulls the content back within its limits.
 */
#include "Engine/UI/ScrollRect.h"

#include "Engine/SceneObject.h"
#include "Engine/Time.h"
#include "Engine/UI/PointerRouter.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI
{

namespace
{
// Fraction of the glide speed kept after one second.
constexpr float DecelerationRate = 0.135f;
} // namespace

ScrollRect::~ScrollRect()
{
    // The router may still hold this view as the target of the current press.
    PointerRouter::Forget(this);
}

RectTransform* ScrollRect::Viewport() const
{
    return viewport_ ? viewport_ : Object().GetComponent<RectTransform>();
}

// Takes the box around all four corners, so rotated or scaled content is measured in the
// viewport's space. contentMin is relative to the view's bottom-left corner: a negative value
// means content is hidden to the left or below. On false the outputs are left unset.
bool ScrollRect::Bounds(glm::vec2& contentMin, glm::vec2& contentSize, glm::vec2& viewSize) const
{
    RectTransform* view = Viewport();
    if (!content_ || !view) return false;
    const SceneObject& viewObject = view->Object();
    glm::vec2 low(1e30f), high(-1e30f);
    for (const glm::vec3& corner : content_->GetWorldCorners())
    {
        const glm::vec3 local = viewObject.InverseTransformPoint(corner);
        low = glm::min(low, glm::vec2(local));
        high = glm::max(high, glm::vec2(local));
    }
    const Rect viewRect = view->GetRect();
    contentMin = low - viewRect.Min();
    contentSize = high - low;
    viewSize = viewRect.Size();
    return true;
}

glm::vec2 ScrollRect::NormalizedPosition() const
{
    glm::vec2 contentMin, contentSize, viewSize;
    if (!Bounds(contentMin, contentSize, viewSize)) return glm::vec2(0.0f);
    glm::vec2 result(0.0f);
    for (int axis = 0; axis < 2; ++axis)
    {
        // Content 1000 high in a view of 400 hides 600: a contentMin of 0 gives 0, the bottom, and
        // -600 gives 1, the top.
        const float hidden = contentSize[axis] - viewSize[axis];
        // With nothing hidden the view shows both ends: report the end the content starts from.
        result[axis] = hidden > 1e-3f ? -contentMin[axis] / hidden : (contentMin[axis] > 0.0f ? 1.0f : 0.0f);
    }
    return result;
}

glm::vec2 ScrollRect::VisibleShare() const
{
    glm::vec2 contentMin, contentSize, viewSize;
    if (!Bounds(contentMin, contentSize, viewSize)) return glm::vec2(1.0f);
    // The lower bound avoids dividing by zero for empty content; a view of 400 over content of
    // 1000 gives 0.4.
    return glm::clamp(viewSize / glm::max(contentSize, glm::vec2(1e-3f)), 0.0f, 1.0f);
}

void ScrollRect::MoveContent(glm::vec2 viewportDelta)
{
    RectTransform* view = Viewport();
    // Callers check content_ before coming here, as it is used without a test. Content with no
    // parent stays put.
    SceneObject* contentParent = content_->Object().Parent();
    if (!view || !contentParent) return;
    // A viewport-space offset, carried into the content's parent space.
    const glm::vec3 world = view->Object().TransformDirection({viewportDelta.x, viewportDelta.y, 0.0f});
    const glm::vec3 local = contentParent->InverseTransformDirection(world);
    content_->SetAnchoredPosition(content_->AnchoredPosition() + glm::vec2(local));
}

void ScrollRect::SetNormalizedPosition(glm::vec2 value)
{
    glm::vec2 contentMin, contentSize, viewSize;
    if (!Bounds(contentMin, contentSize, viewSize)) return;
    glm::vec2 delta(0.0f);
    for (int axis = 0; axis < 2; ++axis)
    {
        const float hidden = contentSize[axis] - viewSize[axis];
        // The inverse of NormalizedPosition: with 600 hidden, 0.25 brings contentMin to -150. An
        // axis with nothing hidden is not moved.
        if (hidden > 0.0f) delta[axis] = -value[axis] * hidden - contentMin[axis];
    }
    MoveContent(delta);
    StopMovement();
}

void ScrollRect::SetVerticalNormalizedPosition(float value)
{
    SetNormalizedPosition({NormalizedPosition().x, value});
}

void ScrollRect::OnDrag(glm::vec2 screenDelta)
{
    RectTransform* view = Viewport();
    if (!content_ || !view) return;
    dragging_ = true;
    glm::vec2 delta(view->Object().InverseTransformDirection({screenDelta.x, screenDelta.y, 0.0f}));
    if (!horizontal_) delta.x = 0.0f;
    if (!vertical_) delta.y = 0.0f;
    // Summed up so LateUpdate can work out one speed for the whole frame.
    dragThisFrame_ += delta;
    MoveContent(delta);
}

void ScrollRect::OnScroll(glm::vec2 notches)
{
    if (!content_ || dragging_) return;
    // One notch up (y = 1) becomes x = -1, which moves the content right and shows its left end.
    if (horizontal_ && !vertical_ && notches.x == 0.0f) notches.x = -notches.y;
    // Wheel up shows the top: the content moves down, and right shows the right: it moves left.
    glm::vec2 delta = -notches * scrollSensitivity_;
    if (!horizontal_) delta.x = 0.0f;
    if (!vertical_) delta.y = 0.0f;
    // Ends any glide, which would otherwise carry on from the wheel's new position.
    StopMovement();
    MoveContent(delta);
}

void ScrollRect::OnEndDrag()
{
    dragging_ = false;
}

void ScrollRect::LateUpdate()
{
    glm::vec2 contentMin, contentSize, viewSize;
    if (!Bounds(contentMin, contentSize, viewSize)) return;
    const float dt = Time::UnscaledDeltaTime();
    if (dragging_)
    {
        // Averaging smooths uneven frames. While the pointer rests the speed halves each frame, so
        // holding still before release leaves little glide. A zero dt is skipped, as it would
        // divide by zero.
        if (dt > 0.0f) velocity_ = velocity_ * 0.5f + (dragThisFrame_ / dt) * 0.5f;
    }
    else if (glm::length(velocity_) > 1.0f)
    {
        MoveContent(velocity_ * dt);
        // Raising to the power of dt makes the slowing independent of frame rate.
        velocity_ *= std::pow(DecelerationRate, dt);
    }
    else
        velocity_ = glm::vec2(0.0f);
    dragThisFrame_ = glm::vec2(0.0f);
    // Clamp: the content never leaves a gap inside the viewport.
    if (!Bounds(contentMin, contentSize, viewSize)) return;
    glm::vec2 correction(0.0f);
    for (int axis = 0; axis < 2; ++axis)
    {
        // An axis that does not scroll is left where the layout put it.
        if (!(axis == 0 ? horizontal_ : vertical_)) continue;
        const float hidden = contentSize[axis] - viewSize[axis];
        // With 600 hidden, contentMin may range from -600 to 0. Content of 300 in a view of 400
        // has hidden = -100, so its vertical target is 100, which lines up the tops.
        const float lowest = hidden > 0.0f ? -hidden : 0.0f;
        // Content shorter than the view rests at its top (or left) end.
        const float target =
            hidden > 0.0f ? std::clamp(contentMin[axis], lowest, 0.0f) : (axis == 1 ? -hidden : 0.0f);
        correction[axis] = target - contentMin[axis];
        // Reaching an end kills the speed on that axis, so the glide does not keep pushing against
        // it.
        if (std::abs(correction[axis]) > 1e-4f) velocity_[axis] = 0.0f;
    }
    if (std::abs(correction.x) > 1e-4f || std::abs(correction.y) > 1e-4f) MoveContent(correction);
}

} // namespace Engine::UI

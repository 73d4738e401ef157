/*
 * Converts between anchor-based placement and the object's local position. The transform can also
 * be changed from outside, so Sync compares it with what was last written, folds any difference
 * into the anchored position, and has Apply write the result back. Setters follow the order Sync,
 * change, Apply. Sizes are worked out on demand by recursing through parent rectangles, and world
 * queries bring the ancestors up to date first.
 */
#include "Engine/UI/RectTransform.h"

#include "Engine/SceneObject.h"
#include "Engine/UI/Canvas.h"

#include <cmath>

namespace Engine::UI
{

namespace
{
glm::vec2 Planar(glm::vec3 v)
{
    return {v.x, v.y};
}
} // namespace

RectTransform::RectTransform()
{
    // Derives the anchored position from where the object already is, so adding the component does
    // not move it.
    writtenParent_ = Object().Parent();
    writtenReference_ = AnchorReference();
    writtenLocal_ = Planar(Object().LocalPosition());
    anchored_ = writtenLocal_ - writtenReference_;
}

RectTransform& RectTransform::Ensure(SceneObject& object)
{
    if (auto* rect = object.GetComponent<RectTransform>()) return *rect;
    return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::ParentRect() const
{
    SceneObject* parent = Object().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

glm::vec2 RectTransform::Size() const
{
    // The driving canvas gets to refresh before sizeDelta_ is read below.
    if (driver_) driver_->Refresh();
    const RectTransform* parent = ParentRect();
    const glm::vec2 parentSize = parent ? parent->Size() : glm::vec2(0.0f);
    // Anchors 0.25 to 0.75 in a parent 400 wide with a size delta of 20 give 0.5 * 400 + 20 = 220.
    // Without a parent rectangle the size is just the delta.
    return (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
}

Rect RectTransform::GetRect() const
{
    const glm::vec2 size = Size();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::AnchorReference() const
{
    const RectTransform* parent = ParentRect();
    if (!parent) return glm::vec2(0.0f);
    const Rect area = parent->GetRect();
    // Measured from the parent's pivot, as local positions are. A parent 400 wide with pivot 0.5
    // spans -200 to 200; anchors 0 and 1 with own pivot 0.25 put the reference at -200 + 400 *
    // 0.25 = -100.
    const glm::vec2 low = area.Min() + anchorMin_ * area.Size();
    const glm::vec2 high = area.Min() + anchorMax_ * area.Size();
    return low + (high - low) * pivot_;
}

void RectTransform::Sync() const
{
    const SceneObject* parent = Object().Parent();
    const glm::vec2 local = Planar(Object().LocalPosition());
    // An outside move is measured against the old reference, so a parent resize in the meantime is
    // not mistaken for movement: written at 30 with reference 10, then moved to 45, gives 35. If
    // neither test matches, Apply alone follows any change of the parent's rectangle.
    if (parent != writtenParent_)
        anchored_ = local - AnchorReference(); // re-parented: the transform already holds the placement
    else if (local != writtenLocal_)
        anchored_ = local - writtenReference_; // moved through the transform
    Apply();
}

void RectTransform::SyncUp() const
{
    // Ancestors go first, since world conversions pass through their transforms too.
    if (const RectTransform* parent = ParentRect()) parent->SyncUp();
    Sync();
}

void RectTransform::Apply() const
{
    const glm::vec2 reference = AnchorReference();
    const glm::vec2 local = reference + anchored_;
    const glm::vec3 current = Object().LocalPosition();
    // Writes only on a real change and keeps the object's own z.
    if (Planar(current) != local) Object().SetLocalPosition({local.x, local.y, current.z});
    writtenLocal_ = local;
    writtenReference_ = reference;
    writtenParent_ = Object().Parent();
}

glm::vec2 RectTransform::AnchoredPosition() const
{
    Sync();
    return anchored_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 value)
{
    Sync();
    anchored_ = value;
    Apply();
}

void RectTransform::SetAnchorMin(glm::vec2 value)
{
    SetAnchors(value, anchorMax_);
}
void RectTransform::SetAnchorMax(glm::vec2 value)
{
    SetAnchors(anchorMin_, value);
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max)
{
    // Takes in any outside move before the anchors change; otherwise Apply would overwrite it. The
    // anchored position is kept, so the element shifts along with its reference.
    Sync();
    anchorMin_ = min;
    anchorMax_ = max;
    Apply();
}

void RectTransform::SetPivot(glm::vec2 value)
{
    Sync();
    pivot_ = value;
    Apply();
}

void RectTransform::SetSizeDelta(glm::vec2 value)
{
    Sync();
    sizeDelta_ = value;
    Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const RectTransform* parent = ParentRect();
    const float parentSize = parent ? parent->Size()[i] : 0.0f;
    glm::vec2 delta = sizeDelta_;
    // Solves Size for the delta: 300 wanted in a parent of 400 with anchors 0 and 1 gives -100.
    delta[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(delta);
}

void RectTransform::Stretch()
{
    Sync();
    anchorMin_ = glm::vec2(0.0f);
    anchorMax_ = glm::vec2(1.0f);
    sizeDelta_ = glm::vec2(0.0f);
    anchored_ = glm::vec2(0.0f);
    Apply();
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const
{
    SyncUp();
    const Rect r = GetRect();
    const SceneObject& object = Object();
    return {
        object.TransformPoint({r.XMin(), r.YMin(), 0.0f}), object.TransformPoint({r.XMin(), r.YMax(), 0.0f}),
        object.TransformPoint({r.XMax(), r.YMax(), 0.0f}), object.TransformPoint({r.XMax(), r.YMin(), 0.0f})};
}

Rect RectTransform::WorldRect() const
{
    const std::array<glm::vec3, 4> corners = GetWorldCorners();
    glm::vec2 low = Planar(corners[0]), high = low;
    for (const glm::vec3& c : corners)
    {
        low = glm::min(low, Planar(c));
        high = glm::max(high, Planar(c));
    }
    return Rect::MinMax(low, high);
}

bool RectTransform::ContainsWorldPoint(glm::vec2 point) const
{
    SyncUp();
    const glm::vec3 scale = Object().LossyScale();
    // The inverse transform below would have to divide by this scale.
    if (std::abs(scale.x) < 1e-6f || std::abs(scale.y) < 1e-6f)
        return false; // shrunk to nothing, as a button popping in is
    // Testing in local space makes rotated elements work, which WorldRect's bounds would not.
    return GetRect().Contains(Planar(Object().InverseTransformPoint({point.x, point.y, 0.0f})));
}

} // namespace Engine::UI

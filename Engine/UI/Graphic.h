#pragma once

#include "Engine/Behaviour.h"
#include "Engine/Color.h"

namespace Engine::UI
{

class RectTransform;

// Something drawn in its rectangle: the base of images, raw images and texts. A graphic that is
// a raycast target catches the pointer for itself and the buttons above it.
class Graphic : public Behaviour
{
public:
    Engine::Color Color() const { return color_; }
    void SetColor(const Engine::Color& color) { color_ = color; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }
    RectTransform& GetRectTransform() const { return rect_; }

protected:
    explicit Graphic(const Engine::Color& color);

private:
    RectTransform& rect_;
    Engine::Color color_;
    bool raycastTarget_ = true;
};

} // namespace Engine::UI

#pragma once

#include "Engine/Behaviour.h"

namespace Engine::UI
{

class RectTransform;
class ScrollRect;

// A vertical bar whose handle is as long as the share of the content in view and stands where
// the view stands, so the player sees how much more there is.
class Scrollbar : public Behaviour
{
public:
    ScrollRect* scrollRect = nullptr;
    // A child of the bar; its anchors are set every frame.
    RectTransform* handle = nullptr;

    void LateUpdate() override;
};

} // namespace Engine::UI

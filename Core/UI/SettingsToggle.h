#pragma once

#include "Core/Tween/Tween.h"
#include "Engine/Color.h"

namespace Engine::UI
{
class Button;
class Image;
class RectTransform;
class Text;
} // namespace Engine::UI

namespace Core
{

// An on/off switch of the settings panel: a press on its button flips it; the track's colour,
// the knob's side and the caption show where it stands. The scene gives it its look.
struct SettingsToggle
{
    Engine::UI::Button* button = nullptr;
    Engine::UI::Image* track = nullptr;
    Engine::UI::RectTransform* knob = nullptr;
    Engine::UI::Text* caption = nullptr;
    Engine::Color onColor = Engine::Color::White();
    Engine::Color offColor = Engine::Color::White();
    // The knob sits this far right of the track's middle when on, as far left when off; the
    // caption takes the other side.
    float knobOffset = 0.0f;
    float captionOffset = 0.0f;

    // Animated slides the knob across; otherwise it is put in place at once.
    void Show(bool on, bool animated);

private:
    TweenCase slide;
};

} // namespace Core

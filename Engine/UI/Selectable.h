#pragma once

#include "Engine/Behaviour.h"
#include "Engine/Color.h"

namespace Engine::UI
{

// What the pointer can press: buttons and input fields. Its graphic is tinted while pressed (and
// while not interactable, if a tint for that is set).
class Selectable : public Behaviour
{
public:
    ~Selectable() override;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    // Interactable, active and enabled, and no fade group above forbids it.
    bool IsInteractable() const;
    bool Pressed() const { return pressed_; }
    // A catcher of presses beside a popup: a press that began on it is a click wherever it ends,
    // since a player who starts beside the popup means to put it away, whatever the finger
    // crosses on the way.
    bool ClicksWherever() const { return clicksWherever_; }
    void SetClicksWherever(bool value) { clicksWherever_ = value; }

    Engine::Color PressedTint() const { return pressedTint_; }
    void SetPressedTint(const Engine::Color& tint) { pressedTint_ = tint; }
    Engine::Color DisabledTint() const { return disabledTint_; }
    void SetDisabledTint(const Engine::Color& tint) { disabledTint_ = tint; }
    // The tint for the graphic on this object right now.
    Engine::Color CurrentTint() const;

    // The pointer went down on this element.
    virtual void OnPointerDown() {}
    // A press began on this element and ended on it again (or anywhere, if it clicks wherever).
    virtual void OnPointerClick() {}

private:
    friend class PointerRouterState;
    bool interactable_ = true;
    bool pressed_ = false;
    bool clicksWherever_ = false;
    Engine::Color pressedTint_{0.86f, 0.86f, 0.86f, 1.0f};
    Engine::Color disabledTint_ = Engine::Color::White();
};

} // namespace Engine::UI

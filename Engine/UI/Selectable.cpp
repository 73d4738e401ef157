/*
 * Decides whether a press is allowed and which tint shows, from the element's own flags and the
 * fade groups above it.
 */
#include "Engine/UI/Selectable.h"

#include "Engine/SceneObject.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/PointerRouter.h"

namespace Engine::UI
{

Selectable::~Selectable()
{
    PointerRouter::Forget(this);
}

bool Selectable::IsInteractable() const
{
    return interactable_ && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(Object());
}

Engine::Color Selectable::CurrentTint() const
{
    // Checked before the press, so an element disabled mid-press shows the disabled tint.
    if (!IsInteractable()) return disabledTint_;
    return pressed_ ? pressedTint_ : Engine::Color::White();
}

} // namespace Engine::UI

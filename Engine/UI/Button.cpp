/*
 * Turns a pointer click into one of two events, by interactability.
 */
#include "Engine/UI/Button.h"

namespace Engine::UI
{

void Button::OnPointerClick()
{
    if (IsInteractable())
        onClick.Invoke();
    else
        onRefusedClick.Invoke();
}

} // namespace Engine::UI

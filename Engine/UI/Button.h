#pragma once

#include "Engine/Event.h"
#include "Engine/UI/Selectable.h"

namespace Engine::UI
{

// Raises onClick when a press that began on it ends on it while it is interactable, and
// onRefusedClick for such a press while it is not, so a screen can say why nothing happened.
class Button : public Selectable
{
public:
    Event<> onClick;
    Event<> onRefusedClick;

    void OnPointerClick() override;
};

} // namespace Engine::UI

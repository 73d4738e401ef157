#pragma once

#include "Engine/Event.h"
#include "Engine/UI/Selectable.h"

namespace Engine::UI
{

// Raises onClick when a press that began on it ends on it while it is interactable.
class Button : public Selectable
{
public:
    Event<> onClick;

    void OnPointerClick() override;
};

} // namespace Engine::UI

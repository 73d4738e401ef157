#pragma once

#include "Engine/UI/Selectable.h"

namespace Pomora::Orevane
{

// The start screen's "tap anywhere": a press on it starts the level.
class TapToPlayButton : public Engine::UI::Selectable
{
public:
    void OnPointerDown() override;
};

} // namespace Pomora::Orevane

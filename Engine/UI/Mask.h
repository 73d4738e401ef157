#pragma once

#include "Engine/Behaviour.h"

namespace Engine::UI
{

// Clips everything below its object to its rectangle, for drawing and for the pointer alike:
// the viewport of a scroll view.
class Mask : public Behaviour
{
};

} // namespace Engine::UI

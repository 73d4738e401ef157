#pragma once

#include "Engine/Input.h"

#include <string_view>

namespace Engine::Platform
{

// A browser key's physical code ("KeyA", "Digit1", "Escape", "ArrowUp" …) as the engine's key;
// the browser's back gesture never reaches the page, so Escape alone is the back key.
Key KeyForDomCode(std::string_view code);
// The text a key press types: its key value when that is one character and no shortcut
// modifier is held, else empty ("Enter", "Shift" and Ctrl+C type nothing).
std::string_view TypedText(std::string_view key, bool ctrlOrMeta);

// A wheel event's deltas (down and right positive, in pixels, lines or pages by `deltaMode`)
// as the engine's wheel notches (up and right positive). A browser's notch is 100 pixels or 3
// lines; a touchpad sends a few pixels at a time.
glm::vec2 WheelNotches(double deltaX, double deltaY, unsigned long deltaMode);

} // namespace Engine::Platform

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

} // namespace Engine::Platform

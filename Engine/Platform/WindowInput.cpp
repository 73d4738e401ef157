/*
 * Maps SDL scan codes to engine keys and window or touch positions to bottom-left pixels, and
 * gives platform finger ids small reusable numbers.
 */
#include "Engine/Platform/WindowInput.h"

#include <SDL.h>

namespace Engine::Platform
{

Key KeyForScancode(int scancode)
{
    const auto code = static_cast<SDL_Scancode>(scancode);
    // SDL's letter codes are consecutive, and the offset from A is carried over, so Key must list
    // its letters in the same order.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    // SDL places 0 after 9, so it falls outside this range and is handled in the switch.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha1) + (code - SDL_SCANCODE_1));
    switch (code)
    {
    case SDL_SCANCODE_0:
        return Key::Alpha0;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
        return Key::Escape;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return Key::Return;
    case SDL_SCANCODE_SPACE:
        return Key::Space;
    case SDL_SCANCODE_BACKSPACE:
        return Key::Backspace;
    case SDL_SCANCODE_TAB:
        return Key::Tab;
    case SDL_SCANCODE_DELETE:
        return Key::Delete;
    case SDL_SCANCODE_LEFT:
        return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT:
        return Key::RightArrow;
    case SDL_SCANCODE_UP:
        return Key::UpArrow;
    case SDL_SCANCODE_DOWN:
        return Key::DownArrow;
    default:
        return Key::None;
    }
}

glm::vec2 WindowPointToScreen(glm::vec2 point, glm::ivec2 windowSize, glm::ivec2 drawableSize)
{
    const glm::vec2 drawable(drawableSize);
    // A window side of zero would divide by zero, so its scale becomes 1.
    const glm::vec2 scale(windowSize.x > 0 ? drawable.x / static_cast<float>(windowSize.x) : 1.0f,
                          windowSize.y > 0 ? drawable.y / static_cast<float>(windowSize.y) : 1.0f);
    // In an 800x600 window with a 1600x1200 drawable, the point (100, 50) becomes (200, 1100).
    return {point.x * scale.x, drawable.y - point.y * scale.y};
}

glm::vec2 TouchPointToScreen(glm::vec2 fraction, glm::ivec2 drawableSize)
{
    return {fraction.x * static_cast<float>(drawableSize.x),
            (1.0f - fraction.y) * static_cast<float>(drawableSize.y)};
}

// A known finger keeps its number, and an unknown one is registered by whichever event mentions it
// first. With 0 and 2 in use, the search finds 0 taken, moves on and returns 1.
int FingerIds::IndexOf(long long finger)
{
    if (const auto it = indices_.find(finger); it != indices_.end()) return it->second;
    int index = 0;
    for (bool taken = true; taken;)
    {
        taken = false;
        for (const auto& [id, used] : indices_)
            taken = taken || used == index;
        if (taken) ++index;
    }
    indices_[finger] = index;
    return index;
}

} // namespace Engine::Platform

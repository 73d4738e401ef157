#pragma once

#include "Engine/Input.h"

#include <glm/vec2.hpp>

#include <unordered_map>

namespace Engine::Platform
{

// How the window's events become the engine's input: keys by scan code (Escape and the phone's
// back key are both the back key), and positions in drawable pixels from the bottom-left.
Key KeyForScancode(int scancode);
// Window points (origin top-left) to screen pixels; a high-density drawable has more pixels
// than the window has points.
glm::vec2 WindowPointToScreen(glm::vec2 point, glm::ivec2 windowSize, glm::ivec2 drawableSize);
// Touch positions come as fractions of the window, origin top-left.
glm::vec2 TouchPointToScreen(glm::vec2 fraction, glm::ivec2 drawableSize);

// Platform finger ids are large and arbitrary; the game sees small ones: the lowest free
// number for each new finger, free again when that finger lifts.
class FingerIds
{
public:
    int IndexOf(long long finger);
    void Release(long long finger) { indices_.erase(finger); }

private:
    std::unordered_map<long long, int> indices_;
};

} // namespace Engine::Platform

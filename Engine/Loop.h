#pragma once

#include <functional>

namespace Engine
{

class Scene;

// One frame of the game, the same for the headless host and the window:
// time, input and focus; Start and Update; sequences and invokes; frame services;
// animators; trigger contacts; LateUpdate; destruction and scene change; drawing;
// end-of-frame sequences; end-of-frame services.
namespace Loop
{
void Frame(float unscaledDelta);
// The drawing backend; none draws nothing.
void SetDraw(std::function<void(Scene&)> draw);
// Frame times longer than this are cut, so a stall does not become a jump.
constexpr float kMaxDelta = 1.0f / 3.0f;
} // namespace Loop

} // namespace Engine

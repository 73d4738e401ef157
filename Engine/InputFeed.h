#pragma once

#include "Engine/Input.h"

#include <vector>

namespace Engine
{

// How a platform backend (headless host, SDL window) reports input. Events queue up and take
// effect together when the next frame begins. Positions are pixels with the origin at the
// bottom left, so window backends flip their y.
namespace InputFeed
{
void MouseMove(glm::vec2 position);
void MouseButtonEvent(int button, bool down);
// Notches, as Input::MouseScrollDelta() reports them; a touchpad gives fractions.
void MouseWheel(glm::vec2 notches);
void KeyEvent(Key key, bool down);
void TextEvent(const std::string& utf8);
void TouchBegan(int fingerId, glm::vec2 position);
void TouchMoved(int fingerId, glm::vec2 position);
void TouchEnded(int fingerId, glm::vec2 position);
void TouchCanceled(int fingerId);
void FocusEvent(bool focused);
void SetScreenSize(int width, int height, float dpi);

// Called by the frame loop: applies what queued up. Returns the focus changes to deliver.
struct FrameChanges
{
    std::vector<bool> focus;
};
FrameChanges BeginFrame();
void Reset();
} // namespace InputFeed

} // namespace Engine

#pragma once

#include <glm/vec2.hpp>

namespace Engine
{
class Component;
class Scene;
class SceneObject;
} // namespace Engine

namespace Engine::UI
{

class InputField;

// Turns mouse and touch input into interface events each frame: the top-most raycast target
// under the pointer takes a press; the nearest button or input field above it is pressed, and
// is clicked if the press also ends on it (a catcher beside a popup, wherever it ends); a press
// that moves over a scroll view drags it instead; the mouse wheel scrolls the view under the
// pointer. A press outside the field being edited ends its editing.
namespace PointerRouter
{
// Hooks routing into the frame loop (once; canvases do it when they wake).
void Install();
void Process();
// The object of the top-most raycast target under a screen point, or null.
SceneObject* Raycast(const Scene& scene, glm::vec2 point);
void SetFocus(InputField* field);
// Drops every reference to a component that is going away.
void Forget(const Component* component);
} // namespace PointerRouter

} // namespace Engine::UI

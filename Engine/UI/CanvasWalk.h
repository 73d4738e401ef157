#pragma once

#include "Engine/UI/Rect.h"

#include <functional>

namespace Engine
{
class Scene;
class SceneObject;
} // namespace Engine

namespace Engine::UI
{

// An active interface object as drawing and the pointer see it.
struct UiNode
{
    SceneObject& object;
    float alpha;         // product of the fade groups above, itself included
    bool blocksRaycasts; // no fade group above lets the pointer through
    bool clipped;
    Rect clip; // world rectangle of the masks above, when clipped
};

// Visits the active objects of every root canvas in drawing order: canvases by sorting order,
// each parent before its children, earlier siblings before later ones (which lie on top).
void WalkCanvases(const Scene& scene, const std::function<void(const UiNode&)>& visit);

} // namespace Engine::UI

#pragma once

#include "Engine/Behaviour.h"

namespace Engine
{
class SceneObject;
}

namespace Engine::UI
{

// Fades everything below its object at once and can make it unclickable. Groups multiply down
// the hierarchy.
class CanvasGroup : public Behaviour
{
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }

    // What the groups from `object` up to the root allow.
    static bool AllowsInteraction(const SceneObject& object);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

} // namespace Engine::UI

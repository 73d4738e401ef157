/*
 * Squeezes an object's scale to 0.9 of its size and back through ScaleInTwoSteps, restarting from
 * full size on each Bounce.
 */
#include "Core/UI/UIPressBounce.h"

#include "Core/UI/ScaleSteps.h"
#include "Engine/SceneObject.h"

namespace Core
{

void UIPressBounce::Init(Engine::SceneObject& object)
{
    // Attaching the same object again in mid-bounce would take the squeezed scale as its size.
    if (target == &object) return;
    target = &object;
    size = object.LocalScale();
}

void UIPressBounce::Bounce()
{
    if (!target) return;
    tween->Kill();
    target->SetLocalScale(size);
    ScaleInTwoSteps(tween, *target, {size * 0.9f, 0.08f, Ease::QuadOut}, {size, 0.16f, Ease::BackOut});
}

} // namespace Core

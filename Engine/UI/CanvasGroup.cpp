/*
 * Holds a group's fade and decides whether an object may be used.
 */
#include "Engine/UI/CanvasGroup.h"

#include "Engine/SceneObject.h"

#include <algorithm>

namespace Engine::UI
{

void CanvasGroup::SetAlpha(float alpha)
{
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object)
{
    // One enabled group that refuses is enough, on the object itself or any ancestor.
    for (const SceneObject* o = &object; o; o = o->Parent())
        for (const CanvasGroup* group : o->GetComponents<CanvasGroup>())
            if (group->Enabled() && !group->Interactable()) return false;
    return true;
}

} // namespace Engine::UI

/*
 * Shows a mine entrance, hides it with the scenery and keeps the pair of entrances in two static
 * slots. Awake claims a slot and OnDestroy frees it, while enabling and disabling only join and
 * leave the hide event. When that event fires, the mine and its cell animate together.
 */
#include "Project Data/Game/Scripts/GamePlay/Game/MineBehaviour.h"

#include "Engine/Animator.h"
#include "Engine/SceneObject.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/CellBehaviour.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/LevelController.h"
#include "Project Data/Game/Scripts/GamePlay/Game/WorldGrid.h"

namespace Pomora::Orevane
{

MineBehaviour* MineBehaviour::mineOneRef = nullptr;
MineBehaviour* MineBehaviour::mineTwoRef = nullptr;

void MineBehaviour::Awake()
{
    EnvironmentBehaviour::Awake();
    // A third mine finds both slots taken and leaves them alone.
    if (!mineOneRef)
        mineOneRef = this;
    else if (!mineTwoRef)
        mineTwoRef = this;
}

void MineBehaviour::OnEnable()
{
    AppearLater();
    LevelController::OnDisableEnvironment.Add(this, &MineBehaviour::OnMineHide);
}

void MineBehaviour::OnDisable()
{
    LevelController::OnDisableEnvironment.Remove(this, &MineBehaviour::OnMineHide);
}

// The pair lives with its scene: a later scene's mines must not find a destroyed pair taken.
void MineBehaviour::OnDestroy()
{
    LevelController::OnDisableEnvironment.Remove(this, &MineBehaviour::OnMineHide);
    if (mineOneRef == this) mineOneRef = nullptr;
    if (mineTwoRef == this) mineTwoRef = nullptr;
}

glm::ivec2 MineBehaviour::IndexPosition() const
{
    // World z becomes the second component: (2.9, 0, 4.1) gives (3, 4).
    return GridIndexOf(Object().Position());
}

void MineBehaviour::UpdateRotation(glm::vec3 rotation)
{
    Object().SetLocalEulerAngles(rotation);
}

void MineBehaviour::OnMineHide()
{
    animator->SetTrigger(hideParameter);
    if (cellRef) cellRef->PlayUnderMineAnimation();
}

} // namespace Pomora::Orevane

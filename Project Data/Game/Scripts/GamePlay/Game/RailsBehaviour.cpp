/*
 * Shows one of four rail shapes and plays its appear and hide animations. Init picks the shape,
 * OnEnable joins the hide event and triggers the appearance, and Hide answers that event.
 * Disabling switches every shape off, so a piece enabled again shows no rails until Init runs.
 */
#include "Project Data/Game/Scripts/GamePlay/Game/RailsBehaviour.h"

#include "Engine/Animator.h"
#include "Engine/SceneObject.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/LevelController.h"

namespace Pomora::Orevane
{

void RailsBehaviour::Awake()
{
    animator = GetComponent<Engine::Animator>();
    appearingParameter = Engine::Animator::StringToHash("Appear");
    hideParameter = Engine::Animator::StringToHash("Hide");
    currentRailsType = Rails::None;
}

void RailsBehaviour::OnEnable()
{
    LevelController::OnDisableEnvironment.Add(this, &RailsBehaviour::Hide);
    // The animator stays null until Awake has looked it up.
    if (animator) animator->SetTrigger(appearingParameter);
}

void RailsBehaviour::OnDisable()
{
    HideShapes();
    LevelController::OnDisableEnvironment.Remove(this, &RailsBehaviour::Hide);
}

RailsBehaviour& RailsBehaviour::Init(Rails railsType, glm::vec3 rotation)
{
    // The flag is needed because a null parent alone would mean detaching.
    return Init(railsType, rotation, nullptr, false);
}

RailsBehaviour& RailsBehaviour::Init(Rails railsType, glm::vec3 rotation, Engine::SceneObject* parrent)
{
    return Init(railsType, rotation, parrent, true);
}

RailsBehaviour& RailsBehaviour::Init(Rails railsType, glm::vec3 rotation, Engine::SceneObject* parrent,
                                     bool reinitParrent)
{
    // A reused piece may still show its previous shape, so all go off before one is chosen.
    HideShapes();
    if (reinitParrent) Object().SetParent(parrent, true);
    currentRailsType = railsType;
    Engine::SceneObject* shape = nullptr;
    switch (railsType)
    {
    case Rails::Cross3:
        shape = cross3Ref;
        break;
    case Rails::Cross4:
        shape = cross4Ref;
        break;
    case Rails::Straight:
        shape = straightRef;
        break;
    case Rails::Turn:
        shape = turnRef;
        break;
    case Rails::None:
        return *this;
    }
    if (shape) shape->SetActive(true);
    Object().SetEulerAngles(rotation);
    return *this;
}

void RailsBehaviour::Hide()
{
    if (animator) animator->SetTrigger(hideParameter);
    // Leaves the event at once, so it cannot trigger a second hide before OnEnable joins again.
    LevelController::OnDisableEnvironment.Remove(this, &RailsBehaviour::Hide);
}

void RailsBehaviour::HideShapes()
{
    for (Engine::SceneObject* shape : {cross3Ref, cross4Ref, straightRef, turnRef})
        if (shape) shape->SetActive(false);
}

} // namespace Pomora::Orevane

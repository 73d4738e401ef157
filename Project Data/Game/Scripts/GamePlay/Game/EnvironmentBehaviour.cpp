/*
 * Shows a piece of scenery after a short random delay each time it is enabled, and triggers its
 * hiding when LevelController raises OnDisableEnvironment. Awake caches the animator and the
 * trigger hashes for both. The object listens to that static event from OnEnable until OnDisable.
 */
#include "Project Data/Game/Scripts/GamePlay/Game/EnvironmentBehaviour.h"

#include "Engine/Animator.h"
#include "Engine/Random.h"
#include "Engine/SceneObject.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/LevelController.h"

namespace Pomora::Orevane
{

void EnvironmentBehaviour::Awake()
{
    appearParameter = Engine::Animator::StringToHash("Appear");
    hideParameter = Engine::Animator::StringToHash("Hide");
    animator = GetComponent<Engine::Animator>();
}

void EnvironmentBehaviour::OnEnable()
{
    AppearLater();
    LevelController::OnDisableEnvironment.Add(this, &EnvironmentBehaviour::OnEnvironmentHide);
}

void EnvironmentBehaviour::OnDisable()
{
    LevelController::OnDisableEnvironment.Remove(this, &EnvironmentBehaviour::OnEnvironmentHide);
}

void EnvironmentBehaviour::OnDestroy()
{
    LevelController::OnDisableEnvironment.Remove(this, &EnvironmentBehaviour::OnEnvironmentHide);
}

void EnvironmentBehaviour::OnEnvironmentHide()
{
    animator->SetTrigger(hideParameter);
}

void EnvironmentBehaviour::AppearLater()
{
    StartSequence(DelayedAppear());
}

Engine::Sequence EnvironmentBehaviour::DelayedAppear()
{
    // Each object draws its own delay of up to 0.7 seconds, so the scenery appears piece by piece
    // rather than all at once.
    co_await Engine::WaitSeconds(Engine::Random::Range(0.0f, 0.7f));
    animator->SetTrigger(appearParameter);
}

} // namespace Pomora::Orevane

/*
 * Moves the cart along lists of world points as sequences, with one tween per segment. BeginRide
 * and EndRide bracket a ride: they run the looping sound and a parallel facing sequence, which
 * turns the cart by how its position changed between frames. The static entry points go through
 * `instance`, so Awake must have run first. Rides share one tween, one sound and one facing
 * sequence, so two must not run at the same time.
 */
#include "Project Data/Game/Scripts/GamePlay/Controllers/PlayerController.h"

#include "Core/Audio/AudioController.h"
#include "Engine/Animator.h"
#include "Engine/Math.h"
#include "Engine/SceneObject.h"
#include "Engine/Time.h"
#include "Engine/TriggerVolume.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/LevelController.h"
#include "Project Data/Game/Scripts/GamePlay/Game/PathHighlight.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace Pomora::Orevane
{

PlayerController* PlayerController::instance = nullptr;

void PlayerController::Awake()
{
    instance = this;
    animator = GetComponent<Engine::Animator>();
    transformRef = &Object();
    enterMineParameter = Engine::Animator::StringToHash("EnterMine");
    exitMineParameter = Engine::Animator::StringToHash("ExitMine");
    hideParameter = Engine::Animator::StringToHash("Hide");
    appearParameter = Engine::Animator::StringToHash("Appear");
}

void PlayerController::OnEnable()
{
    LevelController::OnDisableEnvironment.Add(this, &PlayerController::LevelController_OnDisableEnvironment);
}

void PlayerController::OnDisable()
{
    LevelController::OnDisableEnvironment.Remove(this, &PlayerController::LevelController_OnDisableEnvironment);
}

void PlayerController::OnDestroy()
{
    movementCase.Kill();
    movementSound.Stop();
    // Clears only its own registration, so another cart that has since taken over `instance` keeps
    // it.
    if (instance == this) instance = nullptr;
}

void PlayerController::Initialize(std::vector<glm::vec3> startMovementPath)
{
    PlayerController& cart = *instance;
    // A level rebuilt while the cart still rides the previous approach starts a fresh one.
    cart.StopSequence(cart.approachRide);
    cart.movementCase.Kill();
    // Placed before the ride starts, because MovementSequence takes the cart's current position as
    // its starting point. The first segment then has zero length and RideTo skips it. The path
    // must hold at least one point.
    cart.transformRef->SetPosition(startMovementPath.front());
    cart.Object().SetActive(true);
    cart.animator->SetTrigger(cart.appearParameter);
    cart.approachRide = cart.StartSequence(cart.MovementSequence(std::move(startMovementPath)));
}

Engine::Sequence PlayerController::MoveSequence(std::vector<glm::vec3> positions)
{
    return instance->MovementSequence(std::move(positions));
}

Engine::Sequence PlayerController::MoveWithMinesSequence(std::vector<glm::vec3> beforeMinePath,
                                                         std::vector<glm::vec3> afterMinePath)
{
    return instance->MovementWithMinesSequence(std::move(beforeMinePath), std::move(afterMinePath));
}

void PlayerController::BeginRide()
{
    // A ride stopped midway never reaches EndRide, so its sound may still be looping here.
    movementSound.Stop();
    movementSound =
        Core::AudioController::PlayStoppable(Core::AudioController::Settings().cartMovementClip, 1.0f, 1.0f);
    movementSound.SetLoop(true);
    // One facing sequence at a time, or two would turn the cart twice as fast.
    StopSequence(facing);
    facing = StartSequence(LookForwardSequence());
}

void PlayerController::EndRide()
{
    // The facing sequence is not stopped here; it sees the flag at its next loop check and ends by
    // itself.
    lookingForward = false;
    movementSound.Stop();
}

Engine::Sequence PlayerController::RideTo(glm::vec3 from, glm::vec3 to)
{
    const float distance = glm::distance(from, to);
    if (distance == 0.0f) co_return;
    // The wait for a segment can end in the frame before its move takes its last step; the
    // cart is put where that move was going, so no distance is lost from segment to segment.
    if (movementCase.IsActive())
    {
        movementCase.Kill();
        transformRef->SetPosition(from);
    }
    // Speed is the same on short and long segments: at 6 units per second, 3 units take 0.5 s.
    const float duration = distance / movementSpeed;
    movementCase = Core::Tween::Position(*transformRef, to, duration);
    co_await Engine::WaitSeconds(duration);
}

Engine::Sequence PlayerController::MovementSequence(std::vector<glm::vec3> positions)
{
    BeginRide();
    // With the current position in front, the loop's first segment leads from wherever the cart
    // stands to the first given point.
    positions.insert(positions.begin(), transformRef->Position());
    for (std::size_t i = 1; i < positions.size(); ++i)
        co_await RideTo(positions[i - 1], positions[i]);
    EndRide();
}

Engine::Sequence PlayerController::MovementWithMinesSequence(std::vector<glm::vec3> beforeMinePath,
                                                             std::vector<glm::vec3> afterMinePath)
{
    BeginRide();
    pauseLookingForward = false;
    beforeMinePath.insert(beforeMinePath.begin(), transformRef->Position());
    for (std::size_t i = 1; i < beforeMinePath.size(); ++i)
    {
        // Fired as the last segment begins, so the animation starts while the cart is still
        // rolling towards the final point.
        if (i == beforeMinePath.size() - 1) animator->SetTrigger(enterMineParameter);
        co_await RideTo(beforeMinePath[i - 1], beforeMinePath[i]);
    }

    pauseLookingForward = true;
    co_await Engine::WaitSeconds(0.4f);

    // The cart jumps to the first exit point instead of riding there, and the loop below starts
    // with the segment that follows. The list must therefore not be empty.
    transformRef->SetPosition(afterMinePath.front());
    pauseLookingForward = false;
    animator->SetTrigger(exitMineParameter);
    co_await Engine::WaitSeconds(0.3f);

    for (std::size_t i = 1; i < afterMinePath.size(); ++i)
        co_await RideTo(afterMinePath[i - 1], afterMinePath[i]);
    EndRide();
}

Engine::Sequence PlayerController::LookForwardSequence()
{
    lookingForward = true;
    glm::vec3 previous = transformRef->Position();
    while (lookingForward)
    {
        if (!pauseLookingForward)
        {
            const glm::vec3 current = transformRef->Position();
            const glm::vec3 displacement = current - previous;
            const float length = glm::length(displacement);
            // A cart that stands still has no direction to face, and normalising a zero
            // displacement would divide by zero, so it keeps its rotation.
            if (length > 0.00001f)
            {
                const glm::quat look = Engine::LookRotation(displacement / length);
                // The share of the remaining turn taken this frame: 0.4 for a frame of 0.02 s. The
                // cap at 1 keeps a long frame from turning past the target.
                const float t = std::min(1.0f, 20.0f * Engine::Time::DeltaTime());
                transformRef->SetRotation(glm::slerp(transformRef->Rotation(), look, t));
            }
            previous = current;
        }
        co_await Engine::NextFrame{};
    }
}

void PlayerController::LevelController_OnDisableEnvironment()
{
    animator->SetTrigger(hideParameter);
}

void PlayerController::OnTriggerEnter(Engine::TriggerVolume& other)
{
    if (!other.CompareTag("PathHighlight")) return;
    if (PathHighlight* highlight = other.GetComponent<PathHighlight>()) highlight->Disable();
}

} // namespace Pomora::Orevane

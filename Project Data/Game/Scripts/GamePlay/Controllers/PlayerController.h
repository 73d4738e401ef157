#pragma once

#include "Core/Audio/AudioCase.h"
#include "Core/Tween/Tween.h"
#include "Engine/Behaviour.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Engine
{
class Animator;
}

namespace Pomora::Orevane
{

// The mine cart: rides a list of world points at a constant speed, facing where it goes,
// diving through the mine tunnel when the route uses it.
class PlayerController : public Engine::Behaviour
{
public:
    static PlayerController* instance;

    // Editor-set: cells per second.
    float movementSpeed = 6.0f;

    // Places the cart on the first point, switches it on and rides along the list. A ride
    // still running from an earlier call is stopped first.
    static void Initialize(std::vector<glm::vec3> startMovementPath);
    static Engine::Sequence MoveSequence(std::vector<glm::vec3> positions);
    static Engine::Sequence MoveWithMinesSequence(std::vector<glm::vec3> beforeMinePath,
                                                  std::vector<glm::vec3> afterMinePath);

    Engine::Sequence MovementSequence(std::vector<glm::vec3> positions);
    Engine::Sequence MovementWithMinesSequence(std::vector<glm::vec3> beforeMinePath,
                                               std::vector<glm::vec3> afterMinePath);
    Engine::Sequence LookForwardSequence();

    // The ride Initialize started; later rides wait for it so that one ride moves the cart.
    const Engine::SequenceHandle& ApproachRide() const { return approachRide; }

    // At the end of the ride, as the board's scenery hides, the cart goes with it.
    void LevelController_OnDisableEnvironment();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(Engine::TriggerVolume& other) override;

private:
    void BeginRide();
    void EndRide();
    Engine::Sequence RideTo(glm::vec3 from, glm::vec3 to);

    Engine::Animator* animator = nullptr;
    Engine::SceneObject* transformRef = nullptr;
    bool lookingForward = false;
    bool pauseLookingForward = false;
    int enterMineParameter = 0;
    int exitMineParameter = 0;
    int hideParameter = 0;
    int appearParameter = 0;
    Core::TweenCase movementCase;
    Core::AudioCase movementSound;
    Engine::SequenceHandle approachRide;
    Engine::SequenceHandle facing;
};

} // namespace Pomora::Orevane

#pragma once

#include "Engine/Behaviour.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace Core
{
class TweenCase;
}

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

    // Places the cart on the first point and starts the ride along the list.
    static void Initialize(std::vector<glm::vec3> startMovementPath);
    static Engine::Sequence MoveSequence(std::vector<glm::vec3> positions);
    static Engine::Sequence MoveWithMinesSequence(std::vector<glm::vec3> beforeMinePath,
                                                  std::vector<glm::vec3> afterMinePath);

    Engine::Sequence MovementSequence(std::vector<glm::vec3> positions);
    Engine::Sequence MovementWithMinesSequence(std::vector<glm::vec3> beforeMinePath,
                                               std::vector<glm::vec3> afterMinePath);
    Engine::Sequence LookForwardSequence();

    // The ride started by Initialize, so that a later ride can wait for it to end.
    const Engine::SequenceHandle& ApproachRide() const { return approachRide; }

    void Awake() override;
    void OnTriggerEnter(Engine::TriggerVolume& other) override;

    PlayerController();
    ~PlayerController() override;

private:
    Engine::Animator* animator = nullptr;
    Engine::SceneObject* transformRef = nullptr;
    bool lookingForward = false;
    bool pauseLookingForward = false;
    int enterMineParameter = 0;
    int exitMineParameter = 0;
    std::unique_ptr<Core::TweenCase> movementCase;
    Engine::SequenceHandle approachRide;
};

} // namespace Pomora::Orevane

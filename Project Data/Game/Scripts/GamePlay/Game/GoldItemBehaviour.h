#pragma once

#include "Engine/Behaviour.h"

namespace Engine
{
class Animator;
}

namespace Pomora::Orevane
{

// A gold bar: when the cart touches it, it plays its pick-up and then rides on the cart.
class GoldItemBehaviour : public Engine::Behaviour
{
public:
    Engine::Animator* animator = nullptr;
    int collectParameter = 0;
    int highlightParameter = 0;

    void Awake() override;
    void OnTriggerEnter(Engine::TriggerVolume& other) override;

private:
    Engine::Sequence PickUp(Engine::SceneObject& cart);
};

} // namespace Pomora::Orevane

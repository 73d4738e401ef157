#pragma once

#include "Engine/Behaviour.h"

namespace Engine
{
class Animator;
}

namespace Pomora::Orevane
{

// A decoration: appears a moment after it is switched on and hides with the scenery.
class EnvironmentBehaviour : public Engine::Behaviour
{
public:
    Engine::Animator* animator = nullptr;
    int appearParameter = 0;
    int hideParameter = 0;

    void OnEnvironmentHide();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Starts the appearance after a random wait of up to 0.7 s.
    void AppearLater();

private:
    Engine::Sequence DelayedAppear();
};

} // namespace Pomora::Orevane

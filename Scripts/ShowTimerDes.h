#pragma once

#include "Engine/Behaviour.h"

namespace Engine
{
class SceneObject;
}

// Shows one object, then after `timer` seconds of game time the other instead, once.
class ShowTimerDes : public Engine::Behaviour
{
public:
    // Editor-set.
    float timer = 2.0f;
    Engine::SceneObject* OpenGo = nullptr;
    Engine::SceneObject* ClosewGo = nullptr;

    Engine::Sequence closeMyPanel();
    void Start() override;
};

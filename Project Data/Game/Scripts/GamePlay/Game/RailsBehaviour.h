#pragma once

#include "Engine/Behaviour.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/Rails.h"

#include <glm/vec3.hpp>

namespace Engine
{
class Animator;
}

namespace Pomora::Orevane
{

// A rail piece: four shape children of which exactly the current one is shown.
class RailsBehaviour : public Engine::Behaviour
{
public:
    Engine::Animator* animator = nullptr;
    // Editor-set.
    Engine::SceneObject* cross3Ref = nullptr;
    Engine::SceneObject* cross4Ref = nullptr;
    Engine::SceneObject* straightRef = nullptr;
    Engine::SceneObject* turnRef = nullptr;
    int appearingParameter = 0;
    int hideParameter = 0;
    Rails currentRailsType = Rails::None;

    // `rotation` is a world rotation in Euler degrees; a None piece keeps the one it had.
    RailsBehaviour& Init(Rails railsType, glm::vec3 rotation);
    // Also re-parents the piece under `parrent` keeping its world placement; null detaches it.
    RailsBehaviour& Init(Rails railsType, glm::vec3 rotation, Engine::SceneObject* parrent);
    RailsBehaviour& Init(Rails railsType, glm::vec3 rotation, Engine::SceneObject* parrent,
                         bool reinitParrent);

    void Hide();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HideShapes();
};

} // namespace Pomora::Orevane

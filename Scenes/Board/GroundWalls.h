#pragma once

#include "Engine/Behaviour.h"

#include <glm/vec2.hpp>

namespace Engine
{
class MeshRenderer;
class SceneObject;
} // namespace Engine

namespace Scenes
{

// Keeps the side ground slabs' walls beside the board's rows wherever the level has laid the
// slabs out: the top and bottom slabs mark where the rows end.
class GroundWalls : public Engine::Behaviour
{
public:
    const Engine::SceneObject* top = nullptr;
    const Engine::SceneObject* bottom = nullptr;
    Engine::MeshRenderer* left = nullptr;
    Engine::MeshRenderer* right = nullptr;

    void LateUpdate() override;

private:
    void Fit(Engine::MeshRenderer& side, float wallX, glm::vec2 rows, glm::vec2& built);

    glm::vec2 leftBuilt_{0.0f}, rightBuilt_{0.0f};
};

} // namespace Scenes

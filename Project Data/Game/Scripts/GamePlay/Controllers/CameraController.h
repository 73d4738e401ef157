#pragma once

#include "Engine/Behaviour.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine
{
class Camera;
}

namespace Pomora::Orevane
{

// Places the game camera so that the board fits the screen width, travelling smoothly from
// one board to the next. The camera's tilt is authored and never changed here.
class CameraController : public Engine::Behaviour
{
public:
    static CameraController* instance;
    // Camera height over the width of the view at a depth equal to that height.
    static float heightToWidthRelation;

    // Editor-set: seconds of travel per world unit.
    float oneUnitMoveTime = 0.1f;

    static void Init(glm::vec3 levelCenter, glm::ivec2 levelSize, bool smothTransition);

    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Camera* cameraRef = nullptr;
};

} // namespace Pomora::Orevane

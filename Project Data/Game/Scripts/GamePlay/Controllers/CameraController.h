#pragma once

#include "Engine/Behaviour.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine
{
class Camera;
namespace UI
{
class Canvas;
}
} // namespace Engine

namespace Pomora::Orevane
{

// Places the game camera so that the board fits the screen width and the band of screen the
// interface leaves free, travelling smoothly from one board to the next. The camera's tilt is
// authored and never changed here.
class CameraController : public Engine::Behaviour
{
public:
    static CameraController* instance;
    // Camera height over the width of the view at a depth equal to that height.
    static float heightToWidthRelation;

    // Editor-set: seconds of travel per world unit.
    float oneUnitMoveTime = 0.1f;
    // Editor-set: the interface over the board and its strips along the top and the foot, in
    // the canvas's units; without a canvas the whole screen is free.
    Engine::UI::Canvas* uiCanvas = nullptr;
    float uiTopInset = 0.0f;
    float uiBottomInset = 0.0f;

    static void Init(glm::vec3 levelCenter, glm::ivec2 levelSize, bool smothTransition);

    void Awake() override;
    // A resized window frames the board again.
    void Update() override;
    void OnDestroy() override;

private:
    void Measure();
    // Screen heights of the free band's top and foot, from -1 (the foot of the screen) to 1.
    glm::vec2 FreeBand() const;

    Engine::Camera* cameraRef = nullptr;
    glm::ivec2 measuredScreen{0};
    glm::vec3 framedCenter{0.0f};
    glm::ivec2 framedSize{0};
};

} // namespace Pomora::Orevane

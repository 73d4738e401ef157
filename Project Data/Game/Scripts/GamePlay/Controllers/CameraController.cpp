#include "Project Data/Game/Scripts/GamePlay/Controllers/CameraController.h"

#include "Core/Tween/Tween.h"
#include "Engine/Input.h"
#include "Engine/Render/Camera.h"
#include "Engine/SceneObject.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace Pomora::Orevane
{

CameraController* CameraController::instance = nullptr;
float CameraController::heightToWidthRelation = 1.0f;

void CameraController::Awake()
{
    instance = this;
    cameraRef = GetComponent<Engine::Camera>();
    const float height = Object().Position().y;
    const glm::vec3 bottomLeft = cameraRef->ScreenToWorldPoint({0.0f, 0.0f, height});
    const glm::vec3 topRight = cameraRef->ScreenToWorldPoint(
        {static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height()), height});
    heightToWidthRelation = height / (topRight.x - bottomLeft.x);
}

void CameraController::OnDestroy()
{
    if (instance == this) instance = nullptr;
}

void CameraController::Init(glm::vec3 levelCenter, glm::ivec2 levelSize, bool smothTransition)
{
    Engine::SceneObject& camera = instance->Object();
    const float h = (static_cast<float>(std::max(levelSize.x, levelSize.y)) + 1.5f) * heightToWidthRelation;
    const float pitch = camera.EulerAngles().x;
    const glm::vec3 target(levelCenter.x, h, levelCenter.z - h * std::tan(glm::radians(90.0f - pitch)));
    const float distance = glm::distance(camera.Position(), target);
    if (distance == 0.0f) return;
    if (smothTransition)
        Core::Tween::Position(camera, target, distance * instance->oneUnitMoveTime);
    else
        camera.SetPosition(target);
}

} // namespace Pomora::Orevane

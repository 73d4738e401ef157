/*
 * Works out the camera position from which a whole board is visible and moves the camera there, at
 * once or over time. Awake takes the camera component and calls Measure for the ratio of height to
 * visible width, which the static Init combines with the tilt, the field of view and FreeBand.
 * Init remembers the board it framed, so Update can measure and frame again when the screen size
 * changes. Awake has to run before Init, which works through instance.
 */
#include "Project Data/Game/Scripts/GamePlay/Controllers/CameraController.h"

#include "Core/Tween/Tween.h"
#include "Engine/Input.h"
#include "Engine/Render/Camera.h"
#include "Engine/SceneObject.h"
#include "Engine/UI/Canvas.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace Pomora::Orevane
{

namespace
{

// The cart waits a row before the board and the exit leaves a row after it; both stay in view.
constexpr float APPROACH_ROWS = 1.0f;

float Cot(float radians)
{
    return 1.0f / std::tan(radians);
}

} // namespace

CameraController* CameraController::instance = nullptr;
float CameraController::heightToWidthRelation = 1.0f;

void CameraController::Awake()
{
    instance = this;
    cameraRef = GetComponent<Engine::Camera>();
    Measure();
}

void CameraController::Measure()
{
    measuredScreen = {Engine::Screen::Width(), Engine::Screen::Height()};
    const float height = Object().Position().y;
    const glm::vec3 bottomLeft = cameraRef->ScreenToWorldPoint({0.0f, 0.0f, height});
    const glm::vec3 topRight = cameraRef->ScreenToWorldPoint(
        {static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height()), height});
    // In a perspective view the width grows in step with the depth, so the ratio serves other
    // heights too: 10 units up with 5 in view gives 2.
    heightToWidthRelation = height / (topRight.x - bottomLeft.x);
}

void CameraController::Update()
{
    // framedSize stays zero until the first Init, so before that there is no board to frame.
    if (framedSize == glm::ivec2(0)) return;
    if (measuredScreen == glm::ivec2(Engine::Screen::Width(), Engine::Screen::Height())) return;
    Measure();
    Init(framedCenter, framedSize, false);
}

void CameraController::OnDestroy()
{
    if (instance == this) instance = nullptr;
}

glm::vec2 CameraController::FreeBand() const
{
    if (!uiCanvas) return {1.0f, -1.0f};
    // The screen is 2 tall in FreeBand's units: an inset of 100 at scale 2 on a 2000 pixel screen
    // takes 0.2, which puts the top at 0.8.
    const float toScreen =
        2.0f * uiCanvas->ScaleFactor() / static_cast<float>(std::max(Engine::Screen::Height(), 1));
    return {1.0f - uiTopInset * toScreen, -1.0f + uiBottomInset * toScreen};
}

void CameraController::Init(glm::vec3 levelCenter, glm::ivec2 levelSize, bool smothTransition)
{
    instance->framedCenter = levelCenter;
    instance->framedSize = levelSize;
    Engine::SceneObject& camera = instance->Object();
    const float pitch = glm::radians(camera.EulerAngles().x);

    // Angles below the horizon at which the band's top, centre and foot meet the ground.
    const glm::vec2 band = instance->FreeBand();
    const float slope = std::tan(glm::radians(instance->cameraRef->FieldOfView() * 0.5f));
    auto below = [&](float screenY) { return pitch - std::atan(screenY * slope); };
    const float top = below(band.x), centre = below((band.x + band.y) * 0.5f), foot = below(band.y);

    // High enough for the width, and for each half of the board's depth on its side of the band's centre.
    const float halfDepth = static_cast<float>(levelSize.y) * 0.5f + APPROACH_ROWS;
    // A ray at angle a meets the ground h * Cot(a) ahead, so each half depth divided by a
    // difference of cotangents is the height it needs. The largest demand wins: at a ratio of 2, a
    // 6 by 8 board needs (8 + 1.5) * 2 = 19 for its width.
    const float h =
        std::max({(static_cast<float>(std::max(levelSize.x, levelSize.y)) + 1.5f) * heightToWidthRelation,
                  halfDepth / (Cot(top) - Cot(centre)), halfDepth / (Cot(centre) - Cot(foot))});
    // Stepping back by h * Cot(centre) makes the ray through the band's centre land on the board's
    // centre.
    const glm::vec3 target(levelCenter.x, h, levelCenter.z - h * Cot(centre));
    const float distance = glm::distance(camera.Position(), target);
    if (distance == 0.0f) return;
    if (smothTransition)
        Core::Tween::Position(camera, target, distance * instance->oneUnitMoveTime);
    else
        camera.SetPosition(target);
}

} // namespace Pomora::Orevane

/*
 * Turns a camera's placement and lens settings into matrices and converts points between screen
 * pixels and the world. The pixel size gives the aspect ratio, which the projection and both point
 * conversions share, so a converted point agrees with the drawn picture. The conversions work
 * straight from the object's position and rotation and need no matrix inverse.
 */
#include "Engine/Render/Camera.h"

#include "Engine/Input.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace Engine
{

int Camera::PixelWidth() const
{
    // Without a target the screen size is held to at least 1, so Aspect() does not divide by zero
    // when the screen reports no height.
    return target_ ? target_->Width() : std::max(Screen::Width(), 1);
}
int Camera::PixelHeight() const
{
    return target_ ? target_->Height() : std::max(Screen::Height(), 1);
}
int Camera::ScaledPixelWidth() const
{
    // Rounds to the nearest pixel: a screen 1001 wide at a fraction of 0.5 gives 501. A zero
    // fraction still gives 1, so a texture of this size can be created.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(Screen::Width()) * viewportSize_.x)));
}
int Camera::ScaledPixelHeight() const
{
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(Screen::Height()) * viewportSize_.y)));
}
float Camera::Aspect() const
{
    return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

glm::mat4 Camera::ViewMatrix() const
{
    // The placement without scale: a scaled camera object does not zoom.
    const SceneObject& object = Object();
    const glm::mat4 placement =
        glm::translate(glm::mat4(1.0f), object.Position()) * glm::mat4_cast(object.Rotation());
    return glm::inverse(placement);
}

glm::mat4 Camera::ProjectionMatrix() const
{
    return glm::perspectiveLH_NO(glm::radians(fieldOfView_), Aspect(), near_, far_);
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const
{
    // Half the picture's height at distance 1. At 60 degrees it is about 0.577, so at z = 10 the
    // top edge lies 5.77 above the axis.
    const float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
    const float ndcX = screen.x / static_cast<float>(PixelWidth()) * 2.0f - 1.0f;
    const float ndcY = screen.y / static_cast<float>(PixelHeight()) * 2.0f - 1.0f;
    const glm::vec3 local(ndcX * tanHalf * Aspect() * screen.z, ndcY * tanHalf * screen.z, screen.z);
    return Object().Position() + Object().Rotation() * local;
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const
{
    const glm::vec3 local = glm::inverse(Object().Rotation()) * (world - Object().Position());
    const float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
    // A point in the camera's own plane has no projection, and dividing by its z would blow up.
    // Points behind the camera do get pixels, mirrored, so callers must look at the sign of the
    // returned z.
    if (std::abs(local.z) < 1e-6f) return {0.0f, 0.0f, local.z};
    const float ndcX = local.x / (local.z * tanHalf * Aspect());
    const float ndcY = local.y / (local.z * tanHalf);
    return {(ndcX + 1.0f) * 0.5f * static_cast<float>(PixelWidth()),
            (ndcY + 1.0f) * 0.5f * static_cast<float>(PixelHeight()), local.z};
}

Camera* Camera::Main()
{
    for (SceneObject* object : SceneManager::CurrentScene().FindObjectsWithTag("MainCamera"))
        for (Camera* camera : object->GetComponents<Camera>())
            if (camera->IsActiveAndEnabled()) return camera;
    return nullptr;
}

} // namespace Engine

#pragma once

#include "Engine/Behaviour.h"
#include "Engine/Color.h"
#include "Engine/Render/Texture.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <memory>

namespace Engine
{

// A perspective view from its object along the object's forward axis (+z), x to the right,
// y up. Without a target texture it draws the screen; screen points are pixels from the
// bottom-left, with z the distance in front of the camera.
class Camera : public Behaviour
{
public:
    // Vertical, in degrees.
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float NearClipPlane() const { return near_; }
    void SetNearClipPlane(float distance) { near_ = distance; }
    float FarClipPlane() const { return far_; }
    void SetFarClipPlane(float distance) { far_ = distance; }
    Engine::Color BackgroundColor() const { return background_; }
    void SetBackgroundColor(const Engine::Color& color) { background_ = color; }
    // Cameras with a lower depth draw first.
    float Depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }

    const std::shared_ptr<RenderTexture>& TargetTexture() const { return target_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { target_ = std::move(texture); }

    // The target texture's size, else the screen's.
    int PixelWidth() const;
    int PixelHeight() const;
    // The share of the screen (width, height fractions) the camera's picture is shown in, so a
    // render texture made for it has the screen's pixel density and the picture's shape.
    glm::vec2 ViewportSize() const { return viewportSize_; }
    void SetViewportSize(glm::vec2 fractions) { viewportSize_ = fractions; }
    int ScaledPixelWidth() const;
    int ScaledPixelHeight() const;
    float Aspect() const;

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;

    // The first active, enabled camera tagged "MainCamera" in the current scene, or null.
    static Camera* Main();

private:
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float depth_ = 0.0f;
    Engine::Color background_{0.55f, 0.75f, 0.9f};
    std::shared_ptr<RenderTexture> target_;
    glm::vec2 viewportSize_{1.0f};
};

} // namespace Engine

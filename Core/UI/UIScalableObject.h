#pragma once

#include "Core/Tween/Tween.h"

#include <functional>
#include <glm/vec3.hpp>
#include <memory>

namespace Engine
{
class SceneObject;
}

namespace Core
{

// A rectangle that pops in and out by scale: up past its size by the multiplier, then to its
// size (show) or to nothing (hide). Its size is the scale it had when it was attached.
class UIScalableObject
{
public:
    UIScalableObject() = default;
    explicit UIScalableObject(Engine::SceneObject& rect);

    Engine::SceneObject* RectTransform() const { return rect; }

    void Show(bool immediately = false, float scaleMultiplier = 1.1f, float duration = 0.5f,
              std::function<void()> onCompleted = {});
    void Hide(bool immediately = false, float scaleMultiplier = 1.1f, float duration = 0.5f,
              std::function<void()> onCompleted = {});

private:
    void Animate(bool immediately, glm::vec3 peak, glm::vec3 end, float duration, bool showing,
                 std::function<void()> onCompleted);

    Engine::SceneObject* rect = nullptr;
    glm::vec3 size{1.0f};
    // Shared with the running steps, so the second step can still be stopped by a new call.
    std::shared_ptr<TweenCase> tween = std::make_shared<TweenCase>();
};

} // namespace Core

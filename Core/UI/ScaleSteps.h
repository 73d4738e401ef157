#pragma once

#include "Core/Tween/Tween.h"

#include <functional>
#include <glm/vec3.hpp>
#include <memory>

namespace Core
{

struct ScaleStep
{
    glm::vec3 scale;
    float duration;
    Ease ease;
};

// Scales through two steps. `running` always holds the step under way, so that a new call can
// stop whichever it is; `onComplete` runs after the second.
void ScaleInTwoSteps(const std::shared_ptr<TweenCase>& running, Engine::SceneObject& target, ScaleStep first,
                     ScaleStep second, std::function<void()> onComplete = {});

} // namespace Core

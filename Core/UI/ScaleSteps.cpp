#include "Core/UI/ScaleSteps.h"

namespace Core
{

void ScaleInTwoSteps(const std::shared_ptr<TweenCase>& running, Engine::SceneObject& target, ScaleStep first,
                     ScaleStep second, std::function<void()> onComplete)
{
    Engine::SceneObject* object = &target;
    // The step refers to its holder weakly: the holder owns the step, and a cycle would keep both
    // alive when the first step never ends (its scene goes first).
    std::weak_ptr<TweenCase> holder = running;
    *running = Tween::Scale(target, first.scale, first.duration)
                   .SetEasing(first.ease)
                   .OnComplete(
                       [=, onComplete = std::move(onComplete)]
                       {
                           if (auto next = holder.lock())
                               *next = Tween::Scale(*object, second.scale, second.duration)
                                           .SetEasing(second.ease)
                                           .OnComplete(onComplete);
                       });
}

} // namespace Core

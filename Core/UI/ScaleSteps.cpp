#include "Core/UI/ScaleSteps.h"

namespace Core
{

void ScaleInTwoSteps(const std::shared_ptr<TweenCase>& running, Engine::SceneObject& target, ScaleStep first,
                     ScaleStep second, std::function<void()> onComplete)
{
    Engine::SceneObject* object = &target;
    *running = Tween::Scale(target, first.scale, first.duration)
                   .SetEasing(first.ease)
                   .OnComplete(
                       [=, onComplete = std::move(onComplete)]
                       {
                           *running = Tween::Scale(*object, second.scale, second.duration)
                                          .SetEasing(second.ease)
                                          .OnComplete(onComplete);
                       });
}

} // namespace Core

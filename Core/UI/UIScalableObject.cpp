/*
 * Turns show and hide into a peak and an end scale, which Animate either sets at once or runs
 * through ScaleInTwoSteps. The shared tween holder lets a new call stop the step under way.
 */
#include "Core/UI/UIScalableObject.h"

#include "Core/UI/ScaleSteps.h"
#include "Engine/SceneObject.h"

namespace Core
{
namespace
{
// Shown: most of the time growing out, the rest settling. Hidden: the other way round.
constexpr float growShare = 0.6f;
} // namespace

UIScalableObject::UIScalableObject(Engine::SceneObject& rect) : rect(&rect), size(rect.LocalScale())
{
    // An object attached at zero scale would otherwise stay invisible, since the peak and the
    // shown scale both derive from size.
    if (size == glm::vec3(0.0f)) size = glm::vec3(1.0f);
}

void UIScalableObject::Show(bool immediately, float scaleMultiplier, float duration,
                            std::function<void()> onCompleted)
{
    Animate(immediately, size * scaleMultiplier, size, duration, true, std::move(onCompleted));
}

void UIScalableObject::Hide(bool immediately, float scaleMultiplier, float duration,
                            std::function<void()> onCompleted)
{
    Animate(immediately, size * scaleMultiplier, glm::vec3(0.0f), duration, false, std::move(onCompleted));
}

void UIScalableObject::Animate(bool immediately, glm::vec3 peak, glm::vec3 end, float duration, bool showing,
                               std::function<void()> onCompleted)
{
    if (!rect) return;
    tween->Kill();
    if (immediately || duration <= 0.0f)
    {
        rect->SetLocalScale(end);
        if (onCompleted) onCompleted();
        return;
    }
    if (showing) rect->SetLocalScale(glm::vec3(0.0f));
    // For a duration of 0.5, showing grows for 0.3 and settles for 0.2; hiding swells for 0.2 and
    // shrinks for 0.3.
    float first = duration * (showing ? growShare : 1.0f - growShare);
    ScaleInTwoSteps(tween, *rect, {peak, first, Ease::SineOut},
                    {end, duration - first, showing ? Ease::SineInOut : Ease::CubicIn},
                    std::move(onCompleted));
}

} // namespace Core

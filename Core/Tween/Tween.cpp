/*
 * Runs timed value changes and delayed calls from one list of shared states. Start appends a state
 * and returns a handle to it; Update passes the frame's time to Step, which applies the eased
 * progress and fires the callbacks. A tween ends when its active flag is cleared, and Compact then
 * takes it out of the list, though not while Update is walking it. The functions for scene and UI
 * objects go through Property, which ties the tween to its object.
 */
#include "Core/Tween/Tween.h"

#include "Engine/FrameServices.h"
#include "Engine/SceneManager.h"
#include "Engine/SceneObject.h"
#include "Engine/Time.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace Core
{
namespace detail
{
// Shared by the service list and the handles, so a handle can still read active after the list has
// dropped the tween.
struct TweenState
{
    float duration = 0.0f;
    float delay = 0.0f;
    // Time since the first step, delay included.
    double elapsed = 0.0;
    Ease ease = Ease::Linear;
    bool unscaled = false;
    bool active = true;
    int createdFrame = 0;
    const Engine::SceneObject* target = nullptr;
    std::function<void(float)> apply;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
};
} // namespace detail

namespace
{
// Fixed steps rarely add up to a duration exactly; this much short of the end counts as there.
constexpr double tolerance = 1e-5;

struct Service
{
    std::vector<std::shared_ptr<detail::TweenState>> tweens;
    // Set while Update walks the list by index; removing entries then would shift the ones not yet
    // visited.
    bool updating = false;
};

void Compact();
void Forget(Engine::SceneObject& object);

// Never destroyed: scenes torn down at exit still report their objects to it.
Service& Tweens()
{
    // The hooks are registered once, when the service is first used.
    static Service* service = []
    {
        auto* made = new Service;
        Engine::FrameServices::Register("Core.Tween", [](const Engine::FrameTime&) { Tween::Update(); });
        // Every tween of this game works on the scene's objects or its behaviours.
        Engine::SceneManager::SceneUnloading().Add(made, [](Engine::Scene&) { Tween::KillAll(); });
        Engine::SceneManager::ObjectDestroyed().Add(made, Forget);
        return made;
    }();
    return *service;
}

// Matches by address and only clears flags, so it also works when a tween callback destroys an
// object during Update.
void Forget(Engine::SceneObject& object)
{
    for (auto& tween : Tweens().tweens)
        if (tween->target == &object) tween->active = false;
    Compact();
}

void Compact()
{
    Service& service = Tweens();
    if (service.updating) return;
    std::erase_if(service.tweens, [](const auto& tween) { return !tween->active; });
}

// A tween of one property of `object`, read through `get` when it starts and written through `set`;
// it ends with `owner`.
template <class O, class V, class Get, class Set>
TweenCase Property(O& object, Get get, Set set, V to, float duration, const Engine::SceneObject& owner)
{
    O* target = &object;
    // std::invoke accepts member functions, as Position passes them, as well as the lambdas that
    // Alpha passes.
    return Tween::Value<V>([target, get] { return std::invoke(get, *target); },
                           [target, set](const V& value) { std::invoke(set, *target, value); }, to, duration,
                           &owner);
}

// Returns whether the tween is over.
bool Step(detail::TweenState& tween, float scaledDelta, float unscaledDelta)
{
    // Ends without applying a value or calling onComplete.
    if (tween.target && tween.target->IsDestroyed()) return true;
    tween.elapsed += tween.unscaled ? unscaledDelta : scaledDelta;
    // With a delay of 1 and a duration of 0.5, an elapsed time of 1.25 gives running = 0.25 and
    // progress 0.5.
    double running = tween.elapsed - tween.delay;
    if (running < -tolerance) return false;
    // A duration of 0 is done as soon as the delay check above lets it through, so the division
    // below never sees a zero.
    bool done = running >= tween.duration - tolerance;
    float progress = done ? 1.0f : static_cast<float>(std::max(running, 0.0) / tween.duration);
    if (tween.apply)
    {
        tween.apply(Easing::Evaluate(tween.ease, progress));
        // apply may have killed this very tween, hence the second look at active.
        if (tween.onUpdate && tween.active) tween.onUpdate();
    }
    // Over if a callback killed it, and then without completion; otherwise it goes on next frame.
    if (!done || !tween.active) return !tween.active;
    // Cleared before the callback, so that a handle used inside it already reports inactive and
    // Kill does nothing.
    tween.active = false;
    if (tween.onComplete) tween.onComplete();
    return true;
}
} // namespace

TweenCase TweenCase::SetEasing(Ease ease)
{
    if (state) state->ease = ease;
    return *this;
}

// The delay counts from the tween's first step, not from this call, because Step subtracts it from
// the whole elapsed time.
TweenCase TweenCase::SetDelay(float seconds)
{
    if (state) state->delay = seconds;
    return *this;
}

TweenCase TweenCase::SetUnscaled(bool unscaled)
{
    if (state) state->unscaled = unscaled;
    return *this;
}

// Holds one callback; a second call replaces the first.
TweenCase TweenCase::OnUpdate(std::function<void()> callback)
{
    if (state) state->onUpdate = std::move(callback);
    return *this;
}

TweenCase TweenCase::OnComplete(std::function<void()> callback)
{
    if (state) state->onComplete = std::move(callback);
    return *this;
}

TweenCase TweenCase::SetTarget(const Engine::SceneObject& target)
{
    if (state) state->target = &target;
    return *this;
}

// Inside an update Compact returns at once, and the tween leaves the list when Update finishes.
void TweenCase::Kill()
{
    if (!state || !state->active) return;
    state->active = false;
    Compact();
}

bool TweenCase::IsActive() const
{
    return state && state->active;
}

TweenCase Tween::Start(float duration, const Engine::SceneObject* target, std::function<void(float)> apply)
{
    auto state = std::make_shared<detail::TweenState>();
    // A negative duration becomes 0, which ends the tween on its first step after the delay.
    state->duration = std::max(duration, 0.0f);
    state->createdFrame = Engine::Time::FrameCount();
    state->target = target;
    state->apply = std::move(apply);
    Tweens().tweens.push_back(state);
    return TweenCase(std::move(state));
}

// Has no target, so whatever onValue refers to must outlive the tween unless SetTarget ties it to
// an object. From 2 to 6, an eased progress of 0.25 gives 3; the Back curves can pass either end.
TweenCase Tween::Float(float from, float to, float duration, std::function<void(float)> onValue)
{
    return Start(duration, nullptr,
                 [=, onValue = std::move(onValue)](float t) { onValue(from + (to - from) * t); });
}

TweenCase Tween::Vector(glm::vec2 from, glm::vec2 to, float duration, std::function<void(glm::vec2)> onValue)
{
    return Start(duration, nullptr,
                 [=, onValue = std::move(onValue)](float t) { onValue(from + (to - from) * t); });
}

TweenCase Tween::Vector(glm::vec3 from, glm::vec3 to, float duration, std::function<void(glm::vec3)> onValue)
{
    return Start(duration, nullptr,
                 [=, onValue = std::move(onValue)](float t) { onValue(from + (to - from) * t); });
}

TweenCase Tween::Position(Engine::SceneObject& target, glm::vec3 to, float duration)
{
    return Property(target, &Engine::SceneObject::Position, &Engine::SceneObject::SetPosition, to, duration,
                    target);
}

TweenCase Tween::LocalPosition(Engine::SceneObject& target, glm::vec3 to, float duration)
{
    return Property(target, &Engine::SceneObject::LocalPosition, &Engine::SceneObject::SetLocalPosition, to,
                    duration, target);
}

TweenCase Tween::Scale(Engine::SceneObject& target, glm::vec3 to, float duration)
{
    return Property(target, &Engine::SceneObject::LocalScale, &Engine::SceneObject::SetLocalScale, to,
                    duration, target);
}

TweenCase Tween::Scale(Engine::SceneObject& target, float to, float duration)
{
    return Scale(target, glm::vec3(to), duration);
}

TweenCase Tween::AnchoredPosition(Engine::UI::RectTransform& target, glm::vec2 to, float duration)
{
    return Property(target, &Engine::UI::RectTransform::AnchoredPosition,
                    &Engine::UI::RectTransform::SetAnchoredPosition, to, duration, target.Object());
}

TweenCase Tween::Colour(Engine::UI::Graphic& target, Engine::Color to, float duration)
{
    return Property(target, &Engine::UI::Graphic::Color, &Engine::UI::Graphic::SetColor, to, duration,
                    target.Object());
}

TweenCase Tween::Alpha(Engine::UI::Graphic& target, float to, float duration)
{
    // The colour is read afresh at each step, so a change made to it meanwhile is built upon, not
    // overwritten with the starting colour.
    return Property(
        target, [](const Engine::UI::Graphic& g) { return g.Color().a; },
        [](Engine::UI::Graphic& g, float a) { g.SetColor(g.Color().WithAlpha(a)); }, to, duration,
        target.Object());
}

TweenCase Tween::Alpha(Engine::UI::CanvasGroup& target, float to, float duration)
{
    return Property(target, &Engine::UI::CanvasGroup::Alpha, &Engine::UI::CanvasGroup::SetAlpha, to, duration,
                    target.Object());
}

TweenCase Tween::DelayedCall(float delay, std::function<void()> call, bool unscaled)
{
    // With no apply function Step skips both the value and onUpdate; the zero duration makes it
    // complete on the first step past the delay.
    TweenCase tween = Start(0.0f, nullptr, {});
    return tween.SetDelay(delay).SetUnscaled(unscaled).OnComplete(std::move(call));
}

void Tween::Update()
{
    Service& service = Tweens();
    int frame = Engine::Time::FrameCount();
    float scaled = Engine::Time::DeltaTime();
    float unscaled = Engine::Time::UnscaledDeltaTime();
    service.updating = true;
    // Tweens made by these callbacks join at the end and wait for the next frame.
    for (std::size_t i = 0; i < service.tweens.size(); ++i)
    {
        // Copied because a callback may start a tween and make the vector reallocate, which would
        // invalidate a reference or an iterator.
        std::shared_ptr<detail::TweenState> tween = service.tweens[i];
        // The flag is checked here as well, since an earlier callback in this pass may have killed
        // the tween.
        if (!tween->active || tween->createdFrame == frame) continue;
        if (Step(*tween, scaled, unscaled)) tween->active = false;
    }
    service.updating = false;
    Compact();
}

// Includes tweens and delayed calls without a target. Called from a callback, it also stops the
// rest of the running pass.
void Tween::KillAll()
{
    for (auto& tween : Tweens().tweens)
        tween->active = false;
    Compact();
}

// Counts flags instead of taking the list's size, because ended tweens stay listed until an update
// is over.
int Tween::ActiveCount()
{
    const auto& tweens = Tweens().tweens;
    return static_cast<int>(
        std::count_if(tweens.begin(), tweens.end(), [](const auto& t) { return t->active; }));
}

} // namespace Core

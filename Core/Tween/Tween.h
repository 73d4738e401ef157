#pragma once

#include "Core/Tween/Ease.h"
#include "Engine/Color.h"

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>

namespace Engine
{
class SceneObject;
}

namespace Engine::UI
{
class CanvasGroup;
class Graphic;
class RectTransform;
} // namespace Engine::UI

namespace Core
{

namespace detail
{
struct TweenState;
}

// Handle of one tween or delayed call. Copies refer to the same tween; a handle outlives its
// tween safely (it just reports inactive). Setters return the handle for chaining.
class TweenCase
{
public:
    TweenCase() = default;

    TweenCase SetEasing(Ease ease);
    TweenCase SetDelay(float seconds);
    // Runs on unscaled time, so it goes on while the time scale is 0.
    TweenCase SetUnscaled(bool unscaled = true);
    // Called after every step that changed the value.
    TweenCase OnUpdate(std::function<void()> callback);
    TweenCase OnComplete(std::function<void()> callback);
    // Ties the tween to an object: it stops, silently, when the object is destroyed.
    TweenCase SetTarget(const Engine::SceneObject& target);

    // Stops where it is; the completion callback is not called.
    void Kill();
    bool IsActive() const;

private:
    friend class Tween;
    explicit TweenCase(std::shared_ptr<detail::TweenState> state) : state(std::move(state)) {}
    std::shared_ptr<detail::TweenState> state;
};

// The tween service. A tween starts advancing on the frame after it was made, so its duration
// counts from the moment it was asked for; object tweens read their start value when they start
// (after the delay). Scaled time and linear easing unless set otherwise.
class Tween
{
public:
    static TweenCase Float(float from, float to, float duration, std::function<void(float)> onValue);
    static TweenCase Vector(glm::vec2 from, glm::vec2 to, float duration,
                            std::function<void(glm::vec2)> onValue);
    static TweenCase Vector(glm::vec3 from, glm::vec3 to, float duration,
                            std::function<void(glm::vec3)> onValue);

    // Any value with arithmetic (+, -, * float), read from `get` when the tween starts. A tween
    // with a target stops when the target is destroyed.
    template <class T>
    static TweenCase Value(std::function<T()> get, std::function<void(const T&)> set, T to, float duration,
                           const Engine::SceneObject* target = nullptr)
    {
        return Start(
            duration, target,
            [get = std::move(get), set = std::move(set), to, from = std::optional<T>()](float t) mutable
            {
                if (!from) from = get();
                set(*from + (to - *from) * t);
            });
    }

    static TweenCase Position(Engine::SceneObject& target, glm::vec3 to, float duration);
    static TweenCase LocalPosition(Engine::SceneObject& target, glm::vec3 to, float duration);
    static TweenCase Scale(Engine::SceneObject& target, glm::vec3 to, float duration);
    static TweenCase Scale(Engine::SceneObject& target, float to, float duration);
    static TweenCase AnchoredPosition(Engine::UI::RectTransform& target, glm::vec2 to, float duration);
    // Images, raw images and texts.
    static TweenCase Colour(Engine::UI::Graphic& target, Engine::Color to, float duration);
    static TweenCase Alpha(Engine::UI::Graphic& target, float to, float duration);
    static TweenCase Alpha(Engine::UI::CanvasGroup& target, float to, float duration);

    // Calls `call` once `delay` seconds from now.
    static TweenCase DelayedCall(float delay, std::function<void()> call, bool unscaled = false);

    // Advances every tween by this frame's time; the frame loop calls it once a frame.
    static void Update();
    static void KillAll();
    static int ActiveCount();

private:
    static TweenCase Start(float duration, const Engine::SceneObject* target,
                           std::function<void(float)> apply);
};

} // namespace Core

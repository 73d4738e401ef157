#pragma once

#include "Engine/Input.h"
#include "Engine/Scene.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Engine
{

struct HostOptions
{
    int width = 540;
    int height = 960;
    float dpi = 320.0f;
    float step = 1.0f / 60.0f;
    std::uint32_t seed = 1;
    bool echoLog = false;
    // Steps also last their real length while the Java platform runs, whose answers come on its
    // own clock (a scripted run, pacing its waits as a player's frames would be).
    bool paceWithPlatform = false;
};

// Runs scenes without a window at a fixed step, for tests and autoplay. Constructing one
// gives a fresh engine state (clock, input, log, random seed, scene); destroying it tears the
// scene down, so whatever the scene's behaviours report to must be declared before the host.
class HeadlessHost
{
public:
    explicit HeadlessHost(HostOptions options = {});
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;
    ~HeadlessHost();

    // Loads a registered scene at once (as if the previous frame had asked for it).
    bool Boot(const std::string& sceneName);

    // As fast as it can, except while web requests are under way: then in real time.
    void Step(int frames = 1);
    // Whole steps covering `seconds` of unscaled time.
    void StepSeconds(float seconds);
    // Steps until the condition holds, at most `maxFrames`; returns whether it held.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 600);
    float StepLength() const { return options_.step; }

    // Mouse (button 0). Each call queues input for the next step.
    void MoveMouse(glm::vec2 position);
    void Press(glm::vec2 position);
    void Release();
    void Release(glm::vec2 position);
    // Press, release one step later.
    void Click(glm::vec2 position);
    // Press at `from`, `frames` steps moving in even steps to `to`, release there, one step.
    void Drag(glm::vec2 from, glm::vec2 to, int frames = 5);
    // The mouse moved to `position` and its wheel turned by `notches` (y up: away from the
    // player), queued for the next step.
    void Wheel(glm::vec2 position, glm::vec2 notches);

    // Touches, by finger id.
    void TouchBegin(int fingerId, glm::vec2 position);
    void TouchMove(int fingerId, glm::vec2 position);
    void TouchEnd(int fingerId, glm::vec2 position);
    void TouchCancel(int fingerId);
    // The same as Drag, with a finger.
    void TouchDrag(int fingerId, glm::vec2 from, glm::vec2 to, int frames = 5);

    void KeyDown(Key key);
    void KeyUp(Key key);
    // Down, one step, up, one step.
    void PressKey(Key key);
    void Type(const std::string& text);
    void Focus(bool focused);
    void SetScreenSize(int width, int height);

    Scene& CurrentScene() const;
    SceneObject* Find(std::string_view nameOrPath, bool includeInactive = true) const;
    template <class T> T* Get(bool includeInactive = true) const
    {
        return CurrentScene().FindObjectOfType<T>(includeInactive);
    }
    template <class T> std::vector<T*> GetAll(bool includeInactive = true) const
    {
        return CurrentScene().FindObjectsOfType<T>(includeInactive);
    }
    bool QuitRequested() const;

private:
    HostOptions options_;
    glm::vec2 mouse_{0.0f};
};

} // namespace Engine

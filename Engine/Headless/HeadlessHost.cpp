/*
 * Plays the part of window and player for the engine: input methods queue events, and Step runs
 * whole frames of fixed length that pick them up. Clicks, drags and key presses are built from
 * these two, with steps placed between the events so that each is seen in a frame of its own.
 * Clock, input, log and scene are global to the process, so a host resets them on construction and
 * a second host alive at the same time would share them.
 */
#include "Engine/Headless/HeadlessHost.h"

#include "Engine/Application.h"
#include "Engine/InputFeed.h"
#include "Engine/Java/Java.h"
#include "Engine/Log.h"
#include "Engine/Loop.h"
#include "Engine/Random.h"
#include "Engine/SceneManager.h"
#include "Engine/Time.h"
#include "Engine/Web/Web.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace Engine
{
namespace
{
void ResetEngine(const HostOptions& options)
{
    SceneManager::Reset();
    Clock::Reset();
    InputFeed::Reset();
    // Has to follow InputFeed::Reset, which puts the screen back to its default size.
    InputFeed::SetScreenSize(options.width, options.height, options.dpi);
    Application::Reset();
    Log::Clear();
    Log::SetEcho(options.echoLog);
    Random::Seed(options.seed);
    Loop::SetDraw(nullptr);
}
} // namespace

HeadlessHost::HeadlessHost(HostOptions options) : options_(options)
{
    ResetEngine(options_);
}

HeadlessHost::~HeadlessHost()
{
    // The scene goes first, so that behaviours torn down with it still find the input and clock as
    // the last frame left them.
    SceneManager::Reset();
    InputFeed::Reset();
    Clock::Reset();
}

bool HeadlessHost::Boot(const std::string& sceneName)
{
    if (!SceneManager::HasScene(sceneName))
    {
        SceneManager::LoadScene(sceneName); // logs the failure
        return false;
    }
    SceneManager::LoadScene(sceneName);
    // LoadScene leaves the load pending until a frame applies it. Applying it here makes the new
    // scene available as soon as Boot returns.
    SceneManager::ApplyPendingLoad();
    return true;
}

void HeadlessHost::Step(int frames)
{
    for (int i = 0; i < frames; ++i)
    {
        // Taken before the frame so that its own work counts towards the step: at 1/60 s, a frame
        // that took 5 ms sleeps for about 11.7 ms, and one longer than the step does not sleep.
        const auto start = std::chrono::steady_clock::now();
        Loop::Frame(options_.step);
        // Replies come in real time: while a request is under way a step lasts as long as it
        // stands for, so that N frames give the network the time they would in play.
        if (Web::InFlight() > 0 || (options_.paceWithPlatform && Java::Started()))
            std::this_thread::sleep_until(start + std::chrono::duration<float>(options_.step));
    }
}

void HeadlessHost::StepSeconds(float seconds)
{
    // Rounds up to whole steps: 0.51 s at 1/60 is 30.6, so 31 steps. The small subtraction keeps
    // float error from adding a step, as when 0.5 s comes out slightly above 30. Zero gives no
    // step.
    Step(static_cast<int>(std::ceil(seconds / options_.step - 1e-4f)));
}

bool HeadlessHost::StepUntil(const std::function<bool()>& condition, int maxFrames)
{
    for (int i = 0; i < maxFrames; ++i)
    {
        // Tested before each step, so a condition that already holds costs no frame. The final
        // test after the loop covers the last step, and still runs when maxFrames is 0.
        if (condition()) return true;
        Step();
    }
    return condition();
}

void HeadlessHost::MoveMouse(glm::vec2 position)
{
    mouse_ = position;
    InputFeed::MouseMove(position);
}

void HeadlessHost::Wheel(glm::vec2 position, glm::vec2 notches)
{
    MoveMouse(position);
    InputFeed::MouseWheel(notches);
}

void HeadlessHost::Press(glm::vec2 position)
{
    // Queued ahead of the button, so the frame that reports the press already has the new
    // position.
    MoveMouse(position);
    InputFeed::MouseButtonEvent(0, true);
}

void HeadlessHost::Release()
{
    InputFeed::MouseButtonEvent(0, false);
}

void HeadlessHost::Release(glm::vec2 position)
{
    MoveMouse(position);
    Release();
}

// Without the step in between, press and release would land in one frame, and GetMouseButton would
// not report the button as held in any frame.
void HeadlessHost::Click(glm::vec2 position)
{
    Press(position);
    Step();
    Release(position);
    Step();
}

namespace
{
// The gesture shared by mouse and finger drags: start, even steps, end, a step after each.
void Gesture(glm::vec2 from, glm::vec2 to, int frames, const std::function<void(glm::vec2)>& begin,
             const std::function<void(glm::vec2)>& move, const std::function<void(glm::vec2)>& end,
             const std::function<void()>& step)
{
    // Avoids dividing by zero and guarantees one move. With 5 frames from x = 0 to 100 the moves
    // go to 20, 40, 60, 80 and 100, and the whole gesture takes 7 steps.
    frames = std::max(frames, 1);
    begin(from);
    step();
    for (int i = 1; i <= frames; ++i)
    {
        move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
        step();
    }
    end(to);
    step();
}
} // namespace

void HeadlessHost::Drag(glm::vec2 from, glm::vec2 to, int frames)
{
    Gesture(
        from, to, frames, [this](glm::vec2 p) { Press(p); }, [this](glm::vec2 p) { MoveMouse(p); },
        [this](glm::vec2 p) { Release(p); }, [this] { Step(); });
}

void HeadlessHost::TouchBegin(int fingerId, glm::vec2 position)
{
    InputFeed::TouchBegan(fingerId, position);
}
void HeadlessHost::TouchMove(int fingerId, glm::vec2 position)
{
    InputFeed::TouchMoved(fingerId, position);
}
void HeadlessHost::TouchEnd(int fingerId, glm::vec2 position)
{
    InputFeed::TouchEnded(fingerId, position);
}
void HeadlessHost::TouchCancel(int fingerId)
{
    InputFeed::TouchCanceled(fingerId);
}

void HeadlessHost::TouchDrag(int fingerId, glm::vec2 from, glm::vec2 to, int frames)
{
    // Capturing by reference is enough because Gesture runs its callbacks before it returns.
    Gesture(
        from, to, frames, [&](glm::vec2 p) { TouchBegin(fingerId, p); },
        [&](glm::vec2 p) { TouchMove(fingerId, p); }, [&](glm::vec2 p) { TouchEnd(fingerId, p); },
        [this] { Step(); });
}

void HeadlessHost::KeyDown(Key key)
{
    InputFeed::KeyEvent(key, true);
}
void HeadlessHost::KeyUp(Key key)
{
    InputFeed::KeyEvent(key, false);
}

void HeadlessHost::PressKey(Key key)
{
    KeyDown(key);
    Step();
    KeyUp(key);
    Step();
}

void HeadlessHost::Type(const std::string& text)
{
    InputFeed::TextEvent(text);
}
void HeadlessHost::Focus(bool focused)
{
    InputFeed::FocusEvent(focused);
}

void HeadlessHost::SetScreenSize(int width, int height)
{
    // The dpi stays as given at construction; only the size changes.
    options_.width = width;
    options_.height = height;
    InputFeed::SetScreenSize(width, height, options_.dpi);
}

Scene& HeadlessHost::CurrentScene() const
{
    return SceneManager::CurrentScene();
}

SceneObject* HeadlessHost::Find(std::string_view nameOrPath, bool includeInactive) const
{
    return CurrentScene().FindObject(nameOrPath, includeInactive);
}

bool HeadlessHost::QuitRequested() const
{
    return Application::QuitRequested();
}

} // namespace Engine

#pragma once

#include "Engine/Render/DrawList.h"
#include "Engine/Render/ShownFrame.h"

#include <glm/vec2.hpp>

#include <chrono>
#include <functional>

namespace Engine::Platform
{

// What the frame loop needs of a window: the desktop window is one, a test (or a page) another.
class LoopWindow
{
public:
    virtual ~LoopWindow() = default;
    // Feeds the events that arrived to the engine; false once the player closed the window.
    virtual bool PumpEvents() = 0;
    // Sleeps until an event arrives or `seconds` pass.
    virtual void WaitForEvents(double seconds) = 0;
    virtual void Present() = 0;
    virtual glm::ivec2 DrawableSize() const = 0;
    // True once after the picture in the window was lost (resized, uncovered).
    virtual bool TakeExposed() = 0;
    // Pictures a second the display shows.
    virtual double RefreshRate() const { return 60.0; }
};

// The game's frames in a window. Every frame runs the game; it is drawn and presented only when
// the picture would change. While nothing changes the loop sleeps until input arrives, waking a
// few times a second so timers and delayed starts still come on time.
class WindowLoop
{
public:
    using Draw = std::function<void(const DrawList& list, glm::ivec2 size)>;
    // Seconds between frames while nothing on screen changes.
    static constexpr double IdleTick = 0.1;

    WindowLoop(LoopWindow& window, Draw draw);
    ~WindowLoop();
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    // One frame of `delta` seconds, without waiting: a browser's frame callback can call this.
    // False once the window closed or the game asked to quit.
    bool Frame(float delta);
    // One frame on the real clock, after sleeping while idle or until the display's next
    // refresh: what a host that drives the frames itself calls. False as Frame says.
    bool Step();
    // Frames on the real clock until then: at most one a refresh while drawing, asleep while idle.
    void Run();

    // The last frame drew nothing: the next one need not come before input or the idle tick.
    bool Idle() const { return idle_; }
    int FramesDrawn() const { return framesDrawn_; }

private:
    LoopWindow& window_;
    Draw draw_;
    ShownFrame shown_;
    bool drewThisFrame_ = false;
    bool idle_ = false;
    int framesDrawn_ = 0;
    bool started_ = false;
    std::chrono::steady_clock::time_point last_;
};

} // namespace Engine::Platform

/*
 * Runs the game and presents only the frames that drew something. The constructor gives Loop a
 * draw callback; Frame clears drewThisFrame_, runs the game, then reads from that flag whether the
 * callback drew. Step times and paces Frame, and Run repeats Step until it returns false.
 */
#include "Engine/Platform/WindowLoop.h"

#include "Engine/Application.h"
#include "Engine/Loop.h"
#include "Engine/Render/SceneDrawList.h"

#include <chrono>
#include <thread>

namespace Engine::Platform
{

WindowLoop::WindowLoop(LoopWindow& window, Draw draw) : window_(window), draw_(std::move(draw))
{
    Loop::SetDraw(
        [this](Scene& scene)
        {
            const glm::ivec2 size = window_.DrawableSize();
            DrawList list = CollectDrawList(scene, size.x, size.y);
            if (!shown_.Changes(list, size)) return;
            draw_(list, size);
            drewThisFrame_ = true;
        });
}

WindowLoop::~WindowLoop()
{
    // The callback captures this, so it must not outlive the loop.
    Loop::SetDraw(nullptr);
}

bool WindowLoop::Frame(float delta)
{
    if (!window_.PumpEvents() || Application::QuitRequested()) return false;
    // Comes before Loop::Frame because the draw callback compares against shown_.
    if (window_.TakeExposed()) shown_.Forget();
    drewThisFrame_ = false;
    Loop::Frame(delta);
    if (drewThisFrame_)
    {
        window_.Present();
        ++framesDrawn_;
    }
    idle_ = !drewThisFrame_;
    // The game may ask to quit during the frame itself.
    return !Application::QuitRequested();
}

bool WindowLoop::Step()
{
    using Clock = std::chrono::steady_clock;
    if (idle_) window_.WaitForEvents(IdleTick);
    const Clock::time_point start = Clock::now();
    // The clock is read after the idle wait, so a 0.1 s sleep counts in this delta; the first step
    // passes 0.
    const float delta = started_ ? std::chrono::duration<float>(start - last_).count() : 0.0f;
    started_ = true;
    last_ = start;
    if (!Frame(delta)) return false;
    // A display without vertical sync returns at once; drawing faster than it shows is waste.
    if (!idle_)
        std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                  std::chrono::duration<double>(1.0 / window_.RefreshRate())));
    return true;
}

void WindowLoop::Run()
{
    while (Step())
    {
    }
}

} // namespace Engine::Platform

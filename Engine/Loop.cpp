/*
 * Runs one frame as a fixed sequence on the current scene, applies any pending scene change, then
 * passes the resulting scene to a draw callback held in a function-local static.
 */
#include "Engine/Loop.h"

#include "Engine/Application.h"
#include "Engine/FrameServices.h"
#include "Engine/InputFeed.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/Time.h"

#include <algorithm>

namespace Engine
{
namespace
{
std::function<void(Scene&)>& DrawHook()
{
    static std::function<void(Scene&)> draw;
    return draw;
}
} // namespace

void Loop::SetDraw(std::function<void(Scene&)> draw)
{
    DrawHook() = std::move(draw);
}

void Loop::Frame(float unscaledDelta)
{
    // A negative delta counts as 0, and a 2 second stall advances the clock by a third of a
    // second.
    Clock::Advance(std::clamp(unscaledDelta, 0.0f, kMaxDelta));
    const InputFeed::FrameChanges changes = InputFeed::BeginFrame();

    Scene& scene = SceneManager::CurrentScene();
    for (bool focused : changes.focus)
    {
        Application::SetFocused(focused);
        scene.DeliverFocus(focused);
    }
    scene.RunStarts();
    scene.RunUpdates();
    scene.RunSequences();
    // Both service runs of this frame share this one reading.
    const FrameTime time{Time::DeltaTime(), Time::UnscaledDeltaTime()};
    FrameServices::Run(time);
    scene.RunAnimators();
    scene.RunTriggers();
    scene.RunLateUpdates();
    scene.FlushDestroyed();
    SceneManager::ApplyPendingLoad();

    // Fetched again because ApplyPendingLoad may have replaced the scene used above.
    Scene& shown = SceneManager::CurrentScene();
    if (DrawHook()) DrawHook()(shown);
    shown.RunEndOfFrame();
    FrameServices::Run(time, FramePhase::EndOfFrame);
}

} // namespace Engine

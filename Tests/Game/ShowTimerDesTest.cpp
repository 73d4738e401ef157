/*
 * Checks that a timer component swaps two objects once, counting scaled game time.
 */
#include "Engine/Headless/HeadlessHost.h"
#include "Engine/Scene.h"
#include "Engine/Time.h"
#include "Scripts/ShowTimerDes.h"

#include <gtest/gtest.h>

namespace
{

TEST(ShowTimerDesTest, SwapsOnceAfterItsGameTimeAndWaitsWhileTimeIsPaused)
{
    Engine::HeadlessHost host;
    Engine::Scene& scene = host.CurrentScene();
    Engine::SceneObject& first = scene.CreateObject("Open");
    Engine::SceneObject& second = scene.CreateObject("Close");
    auto& timed = scene.CreateObject("Timed").AddComponent<ShowTimerDes>();
    timed.OpenGo = &first;
    timed.ClosewGo = &second;
    host.Step();
    EXPECT_TRUE(first.ActiveSelf());
    EXPECT_FALSE(second.ActiveSelf());

    // This second counts, the five paused ones do not, and 0.9 more makes 1.9 with no swap; the
    // next 0.15 reaches 2.05, so the swap falls between those two.
    host.StepSeconds(1.0f);
    Engine::Time::SetTimeScale(0.0f);
    host.StepSeconds(5.0f);
    EXPECT_TRUE(first.ActiveSelf());
    Engine::Time::SetTimeScale(1.0f);
    host.StepSeconds(0.9f);
    EXPECT_TRUE(first.ActiveSelf());
    host.StepSeconds(0.15f);
    EXPECT_FALSE(first.ActiveSelf());
    EXPECT_TRUE(second.ActiveSelf());

    // It does not repeat.
    second.SetActive(false);
    // The swap is undone by hand so that a second one would show.
    first.SetActive(true);
    host.StepSeconds(3.0f);
    EXPECT_TRUE(first.ActiveSelf());
}

} // namespace

/*
 * Checks the easing curves against worked values, then drives tweens frame by frame in a headless
 * host and checks what they write and when they complete. Creating a tween only schedules it: its
 * value, update and completion callbacks run inside host.Step(), so the tests start tweens, step a
 * counted number of frames and then look. One step is a sixtieth of a second of unscaled time,
 * which turns durations into exact frame counts. Completion callbacks set local flags that
 * FramesUntil watches by reference.
 */
#include "Core/Tween/Tween.h"
#include "Engine/Headless/HeadlessHost.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/Time.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace
{

struct EaseCase
{
    Core::Ease ease;
    float t;
    float expected;
};

TEST(Easing, CurvesAtChosenPoints)
{
    const float pi = std::numbers::pi_v<float>;
    // The inputs are mostly mid-curve, where the curves differ. CubicInOut at 0.75 is 1 - (2 -
    // 1.5)^3 / 2 = 0.9375, and ExpoIn at 0.5 is 2^-5 = 0.03125. BackIn at 0.5 is about -0.088: a
    // curve may leave the range 0 to 1 between its ends.
    const EaseCase cases[] = {
        {Core::Ease::Linear, 0.3f, 0.3f},
        {Core::Ease::SineIn, 0.5f, 1.0f - std::cos(pi / 4.0f)},
        {Core::Ease::SineOut, 0.5f, std::sin(pi / 4.0f)},
        {Core::Ease::SineInOut, 0.25f, (1.0f - std::cos(pi / 4.0f)) / 2.0f},
        {Core::Ease::SineInOut, 0.5f, 0.5f},
        {Core::Ease::QuadIn, 0.5f, 0.25f},
        {Core::Ease::QuadOut, 0.5f, 0.75f},
        {Core::Ease::QuadInOut, 0.25f, 0.125f},
        {Core::Ease::CubicIn, 0.5f, 0.125f},
        {Core::Ease::CubicOut, 0.5f, 0.875f},
        {Core::Ease::CubicInOut, 0.75f, 0.9375f},
        {Core::Ease::ExpoIn, 0.5f, 0.03125f},
        {Core::Ease::ExpoOut, 0.5f, 0.96875f},
        {Core::Ease::BackIn, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
    };
    for (const EaseCase& c : cases)
        EXPECT_NEAR(Core::Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f)
            << static_cast<int>(c.ease) << " at " << c.t;

    // The ends must be met to within float rounding. A bare 2^(10(t - 1)) gives about 0.001 at 0
    // and would fail here. The loop relies on the enum values running without gaps from Linear to
    // BackInOut.
    for (int e = static_cast<int>(Core::Ease::Linear); e <= static_cast<int>(Core::Ease::BackInOut); ++e)
    {
        EXPECT_FLOAT_EQ(Core::Easing::Evaluate(static_cast<Core::Ease>(e), 0.0f), 0.0f) << e;
        EXPECT_FLOAT_EQ(Core::Easing::Evaluate(static_cast<Core::Ease>(e), 1.0f), 1.0f) << e;
    }
}

class Tweens : public ::testing::Test
{
protected:
    // Steps until `done`, returning how many frames it took (-1 when it never happened).
    int FramesUntil(const bool& done, int limit = 600)
    {
        // The flag is read after the step, so the count includes the frame that set it; a flag
        // already true on entry gives 1.
        for (int frame = 1; frame <= limit; ++frame)
        {
            host.Step();
            if (done) return frame;
        }
        return -1;
    }

    Engine::HeadlessHost host;
};

TEST_F(Tweens, CompleteAfterTheirDurationInScaledTime)
{
    std::vector<float> values;
    bool done = false;
    Core::Tween::Float(0.0f, 5.0f, 0.3f, [&](float v) { values.push_back(v); })
        .OnComplete([&] { done = true; });
    EXPECT_TRUE(values.empty()) << "a tween waits for the next frame";
    // 0.3 s at 60 frames a second is 18 frames. Completion comes in the same step as the last
    // value, hence 18 values as well.
    EXPECT_EQ(FramesUntil(done), 18);
    EXPECT_EQ(values.size(), 18u);
    EXPECT_FLOAT_EQ(values.back(), 5.0f);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    host.Step(5);
    EXPECT_EQ(values.size(), 18u) << "a finished tween is not stepped again";
}

TEST_F(Tweens, UnscaledTweensRunWhileTimeIsStopped)
{
    Engine::Time::SetTimeScale(0.0f);
    bool scaledDone = false, unscaledDone = false, delayedDone = false;
    float scaledValue = 0.0f;
    Core::Tween::Float(0.0f, 1.0f, 0.2f, [&](float v) { scaledValue = v; })
        .OnComplete([&] { scaledDone = true; });
    Core::Tween::Float(0.0f, 1.0f, 0.2f, [](float) {}).SetUnscaled().OnComplete([&] { unscaledDone = true; });
    // The trailing true makes the delay run on unscaled time, like SetUnscaled() on the tween
    // above.
    Core::Tween::DelayedCall(
        0.1f, [&] { delayedDone = true; }, true);
    // 0.2 s is 12 frames, by which time the 0.1 s call, due after 6, has fired too.
    EXPECT_EQ(FramesUntil(unscaledDone), 12);
    EXPECT_TRUE(delayedDone);
    EXPECT_FALSE(scaledDone);
    EXPECT_FLOAT_EQ(scaledValue, 0.0f);

    // At double speed a frame is worth 1/30 s, so 0.2 s takes 6 frames. Needing all 6 also proves
    // that the scaled tween gained nothing while time stood still.
    Engine::Time::SetTimeScale(2.0f);
    EXPECT_EQ(FramesUntil(scaledDone), 6);
}

TEST_F(Tweens, DelayedCallsFireOnceAfterTheirDelay)
{
    int calls = 0;
    Core::Tween::DelayedCall(0.3f, [&] { ++calls; });
    // 17 frames are about 0.283 s, just short of the delay; the next one reaches 0.3 s.
    host.Step(17);
    EXPECT_EQ(calls, 0);
    host.Step();
    EXPECT_EQ(calls, 1);
    host.Step(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(Tweens, ObjectTweensReadTheirStartWhenTheDelayIsOver)
{
    Engine::SceneObject& cart = host.CurrentScene().CreateObject("cart");
    bool done = false;
    Core::Tween::Position(cart, {4.0f, 0.0f, 0.0f}, 0.5f)
        .SetDelay(0.1f)
        .SetEasing(Core::Ease::QuadIn)
        .OnComplete([&] { done = true; });
    // The delay is 6 frames, so the cart is moved in the middle of it. A start read when the tween
    // was created would be 0, not 2.
    host.Step(3);
    cart.SetPosition({2.0f, 0.0f, 0.0f});
    // Three frames finish the delay and 15 are half of the 0.5 s. Quad-in turns 0.5 into 0.25, so
    // x is 2 + 2 * 0.25 = 2.5.
    host.Step(3 + 15);
    EXPECT_NEAR(cart.Position().x, 2.0f + 2.0f * 0.25f, 1e-4f)
        << "half way, quad-in, from where it was moved to";
    EXPECT_EQ(FramesUntil(done), 15);
    EXPECT_FLOAT_EQ(cart.Position().x, 4.0f);
}

TEST_F(Tweens, InterfaceTweensMoveRectanglesAndFadeGraphics)
{
    Engine::Scene& scene = host.CurrentScene();
    Engine::SceneObject& panel = scene.CreateObject("panel");
    auto& rect = Engine::UI::RectTransform::Ensure(panel);
    rect.SetAnchoredPosition({0.0f, -2000.0f});
    auto& icon = scene.CreateObject("icon").AddComponent<Engine::UI::Image>();
    icon.SetColor(Engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    auto& label = scene.CreateObject("label").AddComponent<Engine::UI::Text>("+5");
    label.SetColor(Engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    auto& group = scene.CreateObject("preview").AddComponent<Engine::UI::CanvasGroup>();

    Core::Tween::AnchoredPosition(rect, {0.0f, 100.0f}, 0.4f);
    Core::Tween::Alpha(icon, 1.0f, 0.4f);
    Core::Tween::Colour(label, Engine::Color(1.0f, 0.5f, 0.0f, 0.0f), 0.4f);
    Core::Tween::Alpha(group, 0.0f, 0.4f);
    // 12 of 24 frames with no easing set gives the plain midpoint: y is -2000 + 2100 * 0.5 = -950,
    // and the label's green is half of 0.5.
    host.Step(12);
    EXPECT_NEAR(rect.AnchoredPosition().y, -950.0f, 1e-2f);
    EXPECT_NEAR(icon.Color().a, 0.5f, 1e-5f);
    EXPECT_NEAR(label.Color().g, 0.25f, 1e-5f);
    EXPECT_NEAR(group.Alpha(), 0.5f, 1e-5f);
    host.Step(12);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 100.0f);
    EXPECT_EQ(icon.Color(), Engine::Color(1.0f, 1.0f, 1.0f, 1.0f)) << "an alpha tween keeps the colour";
    EXPECT_EQ(label.Color(), Engine::Color(1.0f, 0.5f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
}

TEST_F(Tweens, AChainStartedOnCompletionTakesBothDurations)
{
    Engine::SceneObject& label = host.CurrentScene().CreateObject("label");
    bool done = false;
    Core::Tween::Scale(label, 1.1f, 0.2f)
        .OnComplete([&] { Core::Tween::Scale(label, 1.0f, 0.2f).OnComplete([&] { done = true; }); });
    // After the first 12 frames the scale is still exactly 1.1, so the tween started in the
    // callback does not advance in that same frame and needs its own full 12.
    host.Step(12);
    EXPECT_FLOAT_EQ(label.LocalScale().y, 1.1f);
    EXPECT_EQ(FramesUntil(done), 12);
    EXPECT_FLOAT_EQ(label.LocalScale().y, 1.0f);
}

TEST_F(Tweens, StoppedTweensNeitherMoveNorComplete)
{
    Engine::SceneObject& cart = host.CurrentScene().CreateObject("cart");
    bool completed = false;
    Core::TweenCase move =
        Core::Tween::Position(cart, {10.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] { completed = true; });
    host.Step(30);
    move.Kill();
    // The position is taken after the kill, so the later comparison shows that Kill() leaves the
    // cart where it was instead of jumping to the end.
    float stoppedAt = cart.Position().x;
    host.Step(60);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(cart.Position().x, stoppedAt);
    move.Kill(); // a second stop, on a finished tween, is harmless

    // The handle is declared before the tween so that the callback can capture it by reference. It
    // is assigned before the first update, because a new tween waits for the next frame.
    Core::TweenCase self;
    int updates = 0;
    self = Core::Tween::Float(0.0f, 1.0f, 1.0f, [](float) {})
               .OnUpdate(
                   [&]
                   {
                       ++updates;
                       self.Kill();
                   });
    host.Step(10);
    EXPECT_EQ(updates, 1) << "a tween may stop itself from its own update";
}

TEST_F(Tweens, DestroyingTheTargetStopsItsTweens)
{
    Engine::Scene& scene = host.CurrentScene();
    Engine::SceneObject& parent = scene.CreateObject("cloud");
    Engine::SceneObject& icon = scene.CreateObject("icon", &parent);
    Engine::SceneObject& keeper = scene.CreateObject("keeper");
    bool completed = false;
    Core::TweenCase fly = Core::Tween::LocalPosition(icon, {0.0f, 5.0f, 0.0f}, 1.0f);
    // A delayed call moves no object, so SetTarget is what ties its life to the icon.
    Core::TweenCase linked = Core::Tween::DelayedCall(0.5f, [&] { completed = true; }).SetTarget(icon);
    Core::TweenCase kept = Core::Tween::Scale(keeper, 2.0f, 1.0f);
    host.Step(5);
    scene.Destroy(parent); // the icon goes with its parent, at the end of the frame
    // The icon is gone after the first of these steps, so the checks go through the tween handle
    // and the flag, never the icon reference. 5 + 60 frames also cover the keeper's full second,
    // proving that unrelated tweens live on.
    host.Step(60);
    EXPECT_FALSE(fly.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(keeper.LocalScale().x, 2.0f);
}

TEST_F(Tweens, ASceneChangeStopsEverything)
{
    bool called = false;
    Engine::SceneObject& page = host.CurrentScene().CreateObject("page");
    // This call has no target, so only the scene change itself can stop it; the scale tween covers
    // the case with a target.
    Core::Tween::DelayedCall(0.1f, [&] { called = true; });
    Core::Tween::Scale(page, 2.0f, 0.1f);
    Engine::SceneManager::RegisterScene("Empty", [](Engine::Scene&) {});
    // The scene must be registered under this name before it is booted. The page reference belongs
    // to the old scene and is not used after this.
    host.Boot("Empty");
    host.Step(30);
    EXPECT_FALSE(called);
    EXPECT_EQ(Core::Tween::ActiveCount(), 0);
}

} // namespace

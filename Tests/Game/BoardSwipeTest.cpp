#include "Engine/Headless/HeadlessHost.h"
#include "Engine/Scene.h"
#include "Project Data/Game/Scripts/Global/Swipe.h"

#include <gtest/gtest.h>

#include <string>

namespace Pomora::Orevane
{
namespace
{

// The direction flags the detector raised this frame, as one letter (or "-" for none).
std::string Flags(const Swipe& swipe)
{
    std::string s;
    if (swipe.SwipeLeft()) s += 'L';
    if (swipe.SwipeRight()) s += 'R';
    if (swipe.SwipeTop()) s += 'T';
    if (swipe.SwipeBottom()) s += 'B';
    return s.empty() ? "-" : s;
}

class BoardSwipe : public ::testing::Test
{
protected:
    Engine::HeadlessHost host;
    Swipe* swipe = nullptr;
    const glm::vec2 origin{200.0f, 400.0f};

    void SetUp() override
    {
        swipe = &host.CurrentScene().CreateObject("Swipe").AddComponent<Swipe>();
        host.Step();
    }

    // Presses at the origin, then moves by `delta` in one frame; returns that frame's flags.
    std::string MouseDrag(glm::vec2 delta)
    {
        host.Press(origin);
        host.Step();
        host.MoveMouse(origin + delta);
        host.Step();
        return Flags(*swipe);
    }
};

TEST_F(BoardSwipe, DragLongerThanFiftyPixelsGivesOneDirection)
{
    struct Case
    {
        glm::vec2 delta;
        const char* flags;
    };
    const Case cases[] = {
        {{50, 0}, "-"},    {{51, 0}, "R"},    {{-51, 0}, "L"},   {{0, 51}, "T"},
        {{0, -51}, "B"},   {{40, 40}, "T"},   {{-40, -40}, "B"}, // a tie goes vertical
        {{60, -59}, "R"},  {{-30, -45}, "B"},                    // the length counts, not each side
        {{-30, -39}, "-"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(MouseDrag(c.delta), c.flags) << c.delta.x << "," << c.delta.y;
        host.Release();
        host.Step();
        EXPECT_EQ(Flags(*swipe), "-") << "flags last one frame";
    }
}

TEST_F(BoardSwipe, OnePressGivesAtMostOneSwipe)
{
    ASSERT_EQ(MouseDrag({80, 0}), "R");
    host.MoveMouse(origin + glm::vec2(300, 0));
    host.Step();
    EXPECT_EQ(Flags(*swipe), "-");
    host.MoveMouse(origin + glm::vec2(300, 300));
    host.Step();
    EXPECT_EQ(Flags(*swipe), "-");
    host.Release();
    host.Step();
    EXPECT_EQ(MouseDrag({0, -80}), "B") << "a fresh press swipes again";
}

TEST_F(BoardSwipe, FingerSwipesLikeTheMouseAndLiftingForgetsThePress)
{
    host.TouchBegin(0, origin);
    host.Step();
    host.TouchMove(0, origin + glm::vec2(-30, 0));
    host.Step();
    EXPECT_EQ(Flags(*swipe), "-");
    host.TouchEnd(0, origin + glm::vec2(-30, 0));
    host.Step();
    EXPECT_EQ(swipe->SwipeDelta(), glm::vec2(0.0f));

    // The next touch measures from where it began, not from the first one.
    host.TouchBegin(0, origin + glm::vec2(-30, 0));
    host.Step();
    host.TouchMove(0, origin + glm::vec2(-100, 10));
    host.Step();
    EXPECT_EQ(Flags(*swipe), "L");
}

} // namespace
} // namespace Pomora::Orevane

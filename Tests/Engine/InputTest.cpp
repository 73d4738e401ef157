/*
 * Simulated mouse, touch, key and text input goes in through a headless host, and the tests
 * compare what a behaviour sees of it frame by frame. The probe writes one string per Update, and
 * Take hands over the strings gathered since the last call. Press, Release and Wheel wait for a
 * Step to run the frame, while Drag and TouchDrag run their own frames.
 */
#include "Engine/Input.h"
#include "Engine/Behaviour.h"
#include "Engine/Headless/HeadlessHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

using namespace Engine;
using ::testing::ElementsAre;

namespace
{
// Writes what the game would see in each Update.
struct Probe : Behaviour
{
    std::vector<std::string> frames;
    void Update() override
    {
        std::ostringstream s;
        if (Input::GetMouseButtonDown(0)) s << "down ";
        if (Input::GetMouseButton(0)) s << "held ";
        if (Input::GetMouseButtonUp(0)) s << "up ";
        if (Input::GetKeyDown(Key::Escape)) s << "esc ";
        if (!Input::InputString().empty()) s << "text:" << Input::InputString() << " ";
        if (const glm::vec2 wheel = Input::MouseScrollDelta(); wheel != glm::vec2(0.0f))
            s << "wheel(" << wheel.x << "," << wheel.y << ") ";
        for (int i = 0; i < Input::TouchCount(); ++i)
        {
            const Touch t = Input::GetTouch(i);
            // Indexed by the numeric value of the phase, so the words must stay in the order of
            // that enum.
            static const char* phases[] = {"began", "moved", "still", "ended", "cancelled"};
            s << "touch" << t.FingerId() << ":" << phases[static_cast<int>(t.Phase())] << "("
              << t.Position().x << "," << t.DeltaPosition().x << ") ";
        }
        // The mouse x closes each line, even in a frame without other input, so an idle frame
        // reads "@0" and still counts.
        s << "@" << Input::MousePosition().x;
        frames.push_back(s.str());
    }
};

struct InputTest : ::testing::Test
{
    HeadlessHost host;
    // Built from the host, so it has to be declared after it.
    Probe& probe = host.CurrentScene().CreateObject("probe").AddComponent<Probe>();
    std::vector<std::string> Take() { return std::exchange(probe.frames, {}); }
};
} // namespace

TEST_F(InputTest, ButtonEdgesLastOneFrameAndMayMeetInOne)
{
    // Both edges fall into one frame, yet neither is lost. The button counts as up by then, hence
    // no "held".
    host.Press({10, 20});
    host.Release();
    host.Step(2);
    EXPECT_THAT(Take(), ElementsAre("down up @10", "@10"));

    host.Press({30, 0});
    host.Step(2);
    host.Release({40, 0});
    host.Step();
    EXPECT_THAT(Take(), ElementsAre("down held @30", "held @30", "up @40"));
}

// A frame's wheel turns add up, and last that frame only.
TEST_F(InputTest, WheelNotchesAddUpWithinAFrame)
{
    // The sums are 0 + 0.5 and -1 - 0.25. The second frame shows the turn gone but the pointer
    // still at 50.
    host.Wheel({50, 0}, {0, -1});
    host.Wheel({50, 0}, {0.5f, -0.25f});
    host.Step(2);
    EXPECT_THAT(Take(), ElementsAre("wheel(0.5,-1.25) @50", "@50"));
}

TEST_F(InputTest, DragPassesThroughEvenIntermediatePositions)
{
    // Six frames: the press, four moves of 100 / 4 = 25, and the release on the spot.
    host.Drag({0, 100}, {100, 100}, 4);
    EXPECT_THAT(Take(),
                ElementsAre("down held @0", "held @25", "held @50", "held @75", "held @100", "up @100"));
}

TEST_F(InputTest, TouchesGoThroughTheirPhases)
{
    // The brackets hold x and its change, 60 / 2 = 30 per move. The mouse stays at 0 throughout.
    host.TouchDrag(3, {0, 0}, {60, 0}, 2);
    EXPECT_THAT(Take(), ElementsAre("touch3:began(0,0) @0", "touch3:moved(30,30) @0",
                                    "touch3:moved(60,30) @0", "touch3:ended(60,0) @0"));
    host.Step();
    EXPECT_THAT(Take(), ElementsAre("@0"));

    // A tap shorter than a frame still shows its beginning first; a held finger stands still.
    host.TouchBegin(1, {5, 0});
    // This end arrives before any frame has shown the beginning, so it is put off to the second
    // frame.
    host.TouchEnd(1, {5, 0});
    host.TouchBegin(2, {9, 0});
    host.Step(3);
    host.TouchCancel(2);
    host.Step(2);
    EXPECT_THAT(Take(), ElementsAre("touch1:began(5,0) touch2:began(9,0) @0",
                                    "touch1:ended(5,0) touch2:still(9,0) @0", "touch2:still(9,0) @0",
                                    "touch2:cancelled(9,0) @0", "@0"));
    // The cancelled touch was listed for one frame and then dropped, so not even index 0 is valid.
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(InputTest, KeysTextAndScreen)
{
    // One Step is asked for but three frames come out, as the two input calls run the others
    // between them.
    host.PressKey(Key::Escape);
    host.Type("关卡");
    host.Step();
    EXPECT_THAT(Take(), ElementsAre("esc @0", "@0", "text:关卡 @0"));
    EXPECT_FALSE(Input::GetKey(Key::Escape));
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(Screen::Height(), 960);
    // The new size can be read at once, without a Step.
    host.SetScreenSize(720, 1280);
    EXPECT_EQ(Screen::Height(), 1280);
}

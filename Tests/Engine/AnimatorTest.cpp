/*
 * Plays animation clips on a tile with a child mesh and checks the poses, events and log messages
 * after counted frames. A clip holds tracks addressed by child path, with the empty path meaning
 * the animator's own object, and events raised by name at set times. An event goes to a handler on
 * the animator if there is one, otherwise to an invokable that a behaviour on the object
 * registered. The animator advances in host.Step(), 60 frames to the second.
 */
#include "Engine/Animator.h"
#include "Engine/Headless/HeadlessHost.h"
#include "Engine/Log.h"
#include "Engine/Time.h"

#include "Near.h"
#include <gmock/gmock.h>

#include <gtest/gtest.h>

using namespace Engine;
using ::testing::ElementsAre;

namespace
{
// The tile side: answers the slide's end event by name, as the game's tiles do.
struct Tile : Behaviour
{
    // Holds frame numbers rather than a count, so the tests can check when the event came as well
    // as how often.
    std::vector<int> completedAt;
    Tile()
    {
        RegisterInvokable("OnMovementComplete", [this] { completedAt.push_back(Time::FrameCount()); });
    }
};

std::shared_ptr<AnimationClip> Slide()
{
    auto clip = std::make_shared<AnimationClip>("MoveRight");
    // The offset is added to wherever the tile stands when the clip starts, so the same clip moves
    // it from 2 to 3 and then from 3 to 4. The event shares the time of the last key and must
    // still be raised.
    clip->LocalOffset("", {{0.0f, {0, 0, 0}}, {0.15f, {1, 0, 0}}}).AddEvent(0.15f, "OnMovementComplete");
    return clip;
}

// Members are built in the order written: the host before the objects in its scene, the tile
// before the mesh that names it as parent, and the animator before the constructor body adds clips
// to it.
struct AnimatorTest : ::testing::Test
{
    HeadlessHost host;
    SceneObject& tile = host.CurrentScene().CreateObject("tile");
    SceneObject& mesh = host.CurrentScene().CreateObject("Mesh", &tile);
    Tile& behaviour = tile.AddComponent<Tile>();
    Animator& animator = tile.AddComponent<Animator>();

    AnimatorTest()
    {
        animator.AddClip(Slide());
        animator.AddTrigger("MoveRight", "MoveRight");
        tile.SetLocalPosition({2, 0, 3});
    }
};

} // namespace

TEST_F(AnimatorTest, TriggerPlaysTheSlideAndItsEndEventOnce)
{
    animator.SetTrigger(Animator::StringToHash("MoveRight"));
    EXPECT_TRUE(animator.IsPlaying());
    // 3 of 9 frames is a third of the way, so x is 2 + 1/3.
    host.Step(3);
    EXPECT_TRUE(Near(tile.LocalPosition(), {2 + 1.0f / 3.0f, 0, 3}));
    host.Step(5);
    EXPECT_TRUE(behaviour.completedAt.empty());
    host.Step(1);
    EXPECT_THAT(behaviour.completedAt, ElementsAre(9)) << "0.15 s is nine frames";
    EXPECT_TRUE(Near(tile.LocalPosition(), {3, 0, 3}));
    EXPECT_FALSE(animator.IsPlaying());
    host.Step(10);
    EXPECT_EQ(behaviour.completedAt.size(), 1u);
    EXPECT_TRUE(Near(tile.LocalPosition(), {3, 0, 3})) << "a finished clip leaves the object alone";

    animator.SetTrigger("MoveLeft"); // no clip for it
    animator.SetTrigger("MoveRight");
    host.Step(9);
    EXPECT_TRUE(Near(tile.LocalPosition(), {4, 0, 3}));
    // 9 frames of sliding, 10 idle and 9 more make 28. The unknown trigger before the second slide
    // cost no frames.
    EXPECT_THAT(behaviour.completedAt, ElementsAre(9, 28));
    // The second name is built at run time, so equal hashes show that the text is hashed, not the
    // pointer.
    EXPECT_EQ(Animator::StringToHash("MoveRight"), Animator::StringToHash(std::string("Move") + "Right"));
    EXPECT_NE(Animator::StringToHash("MoveRight"), Animator::StringToHash("MoveLeft"));
}

TEST_F(AnimatorTest, TracksPoseChildrenRotationScaleAndColour)
{
    std::vector<std::pair<std::string, glm::vec4>> colours;
    auto clip = std::make_shared<AnimationClip>("Final");
    // The Euler track has to interpolate the angles themselves: 0 and 360 degrees are the same
    // rotation, so blending quaternions would not turn the mesh at all. The last track names a
    // child that does not exist, and the others must play on regardless.
    clip->LocalEulerAngles("Mesh", {{0.0f, {0, 0, 0}}, {1.0f, {0, 360, 0}}})
        .LocalScale("", {{0.0f, glm::vec3(1)}, {0.5f, glm::vec3(2)}, {1.0f, glm::vec3(0)}})
        .LocalRotation("", {{0.0f, glm::quat(1, 0, 0, 0)},
                            {1.0f, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))}})
        .Color("Mesh", [&](SceneObject& target, glm::vec4 c) { colours.emplace_back(target.Name(), c); },
               {{0.0f, {0, 0, 0, 1}}, {1.0f, {1, 1, 1, 1}}})
        .LocalPosition("Missing", {{0.0f, glm::vec3(9)}});
    animator.AddClip(clip);
    animator.Play("Final");
    // 30 frames are 0.5 s, the middle of the clip: the scale sits on its key of 2, the tile has
    // turned half of 90 degrees and the colour is half way to white.
    host.Step(30);
    EXPECT_NEAR(mesh.LocalEulerAngles().y, 180.0f, 1e-2f) << "Euler keys spin through the full turn";
    EXPECT_TRUE(Near(tile.LocalScale(), glm::vec3(2)));
    EXPECT_NEAR(tile.LocalEulerAngles().y, 45.0f, 1e-2f);
    ASSERT_FALSE(colours.empty());
    EXPECT_EQ(colours.back().first, "Mesh");
    EXPECT_NEAR(colours.back().second.r, 0.5f, 1e-4f);

    Time::SetTimeScale(0.0f);
    host.Step(30);
    EXPECT_TRUE(Near(tile.LocalScale(), glm::vec3(2))) << "game time stands still";
    animator.SetUsesUnscaledTime(true);
    // On unscaled time the clip picks up from 0.5 s, so 30 more frames bring it to its end.
    host.Step(30);
    EXPECT_TRUE(Near(tile.LocalScale(), glm::vec3(0)));
    EXPECT_NEAR(colours.back().second.g, 1.0f, 1e-4f);
}

TEST_F(AnimatorTest, HandlersOnTheAnimatorWinAndMayStartAnotherClip)
{
    auto appear = std::make_shared<AnimationClip>("Appear");
    appear->LocalScale("", {{0.0f, glm::vec3(0)}, {0.1f, glm::vec3(1)}})
        .AddEvent(0.05f, "Half")
        .AddEvent(0.1f, "Done");
    animator.AddClip(appear);
    std::vector<std::string> heard;
    animator.OnEvent("Half",
                     [&]
                     {
                         heard.push_back("half");
                         // Playing another clip from inside an event handler replaces the current
                         // one while it is being stepped. The Done event at 0.1 s must then never
                         // come, and the slide's 9 frames fit into the 20 stepped.
                         animator.Play("MoveRight");
                     });
    animator.OnEvent("Done", [&] { heard.push_back("done"); });
    animator.OnEvent("OnMovementComplete", [&] { heard.push_back("complete"); });
    animator.Play("Appear");
    host.Step(20);
    EXPECT_THAT(heard, ElementsAre("half", "complete")) << "the replaced clip raises nothing more";
    // The animator's own handler took the event, so the tile's invokable of the same name was not
    // called.
    EXPECT_TRUE(behaviour.completedAt.empty());

    auto orphan = std::make_shared<AnimationClip>("Orphan");
    orphan->AddEvent(0.0f, "Nobody");
    animator.AddClip(orphan);
    animator.Play("Orphan");
    animator.Play("Nothing");
    host.Step();
    EXPECT_TRUE(Log::Contains("Animation event 'Nobody' on 'tile' has no receiver"));
    EXPECT_TRUE(Log::Contains("has no clip 'Nothing'"));
}

TEST_F(AnimatorTest, LoopingRepeatsEventsAndSwitchingOffStops)
{
    auto pulse = std::make_shared<AnimationClip>("Pulse");
    pulse->SetLoop(true).LocalScale("", {{0.0f, glm::vec3(1)}, {0.1f, glm::vec3(2)}}).AddEvent(0.0f, "Beat");
    int beats = 0;
    animator.OnEvent("Beat", [&] { ++beats; });
    animator.AddClip(pulse);
    animator.SetDefaultClip("Pulse");
    animator.Play("Pulse");
    host.Step(30);
    // The clip is 0.1 s long, so 0.5 s holds five passes; the sixth beat is the start of the next
    // pass, reached exactly on the last frame.
    EXPECT_EQ(beats, 6) << "at every tenth of a second from 0 to 0.5 s";
    EXPECT_TRUE(animator.IsPlaying());

    // Switching the object off stops the clip at once, without a step. Switching it on again plays
    // the default clip, which is why SetDefaultClip was needed above.
    tile.SetActive(false);
    EXPECT_FALSE(animator.IsPlaying());
    tile.SetActive(true);
    EXPECT_TRUE(animator.IsPlaying()) << "the default clip starts again";
    EXPECT_EQ(animator.CurrentClip()->Name(), "Pulse");
}

#include "Engine/Platform/WindowLoop.h"

#include "Engine/Behaviour.h"
#include "Engine/Headless/HeadlessHost.h"
#include "Engine/Input.h"
#include "Engine/InputFeed.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Engine;
using namespace Engine::Platform;

namespace
{
// A window whose events are scripted per frame, counting what the loop asks of it.
struct ScriptedWindow : LoopWindow
{
    int frame = 0;
    int closeAt = 1 << 30;
    std::function<void(int)> events = [](int) {};
    int presents = 0;
    int waits = 0;
    bool exposed = false;

    bool PumpEvents() override
    {
        events(++frame);
        return frame < closeAt;
    }
    void WaitForEvents(double seconds) override
    {
        EXPECT_GT(seconds, 0.0);
        ++waits;
    }
    void Present() override { ++presents; }
    glm::ivec2 DrawableSize() const override { return {64, 64}; }
    bool TakeExposed() override { return std::exchange(exposed, false); }
};

// Moves its object one step right each time the mouse goes down.
struct StepOnPress : Behaviour
{
    void Update() override
    {
        if (Input::GetMouseButtonDown(0)) Object().SetPosition(Object().Position() + glm::vec3(0.1f, 0, 0));
    }
};

struct WindowLoopTest : ::testing::Test
{
    HeadlessHost host{HostOptions{.width = 64, .height = 64}};
    ScriptedWindow window;
    int draws = 0;
    WindowLoop loop{window, [this](const DrawList&, glm::ivec2) { ++draws; }};
    SceneObject& quad = host.CurrentScene().CreateObject("Quad");

    WindowLoopTest()
    {
        Mesh mesh;
        mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        mesh.normals.assign(3, {0, 0, -1});
        mesh.colors.assign(3, Color::White());
        mesh.uvs.assign(3, {0, 0});
        mesh.indices = {0, 1, 2};
        SceneObject& eye = host.CurrentScene().CreateObject("Camera");
        eye.SetPosition({0, 0, -5});
        eye.AddComponent<Camera>();
        quad.AddComponent<MeshRenderer>(std::make_shared<const Mesh>(std::move(mesh)), Material::Create("Quad"));
        quad.AddComponent<StepOnPress>();
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(loop.Frame(1.0f / 60.0f));
    }
};
} // namespace

TEST_F(WindowLoopTest, AStillSceneIsDrawnOnceUntilInputOrAChangeArrives)
{
    window.events = [](int frame)
    {
        if (frame == 6) InputFeed::MouseButtonEvent(0, true);
        if (frame == 7) InputFeed::MouseButtonEvent(0, false);
    };
    Frames(5);
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(window.presents, 1);
    EXPECT_TRUE(loop.Idle());

    Frames(1); // the press moves the quad: drawn in the frame that received it
    EXPECT_EQ(draws, 2);
    Frames(4); // the release changes nothing on screen
    EXPECT_EQ(draws, 2);

    quad.SetPosition({-1, 0, 0}); // a change from the game itself
    Frames(1);
    EXPECT_EQ(draws, 3);
    window.exposed = true; // the window lost its picture: drawn again though the scene is the same
    Frames(1);
    EXPECT_EQ(draws, 4);
    EXPECT_EQ(window.presents, 4);
}

TEST_F(WindowLoopTest, RunSleepsBetweenEventsWhileIdleAndStopsWhenTheWindowCloses)
{
    window.closeAt = 40;
    window.events = [](int frame)
    {
        if (frame == 20) InputFeed::MouseButtonEvent(0, true);
        if (frame == 21) InputFeed::MouseButtonEvent(0, false);
    };
    loop.Run();
    EXPECT_EQ(window.frame, 40);
    EXPECT_EQ(draws, 2); // the first frame and the press
    // Every frame after one that drew nothing waited for events first.
    EXPECT_EQ(window.waits, 40 - 1 - 2);
}

TEST_F(WindowLoopTest, AHostThatDrivesTheFramesGetsOneFramePerStepAsRunWouldUntilTheWindowCloses)
{
    window.closeAt = 5;
    int steps = 0;
    while (loop.Step())
        ++steps;
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(window.frame, 5);
    EXPECT_EQ(draws, 1);
    // As in Run: every step after one that drew nothing waits for events first.
    EXPECT_EQ(window.waits, 5 - 1 - 1);
}

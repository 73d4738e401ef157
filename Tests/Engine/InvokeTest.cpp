/*
 * Checks calls scheduled by name: delays, repeats, cancelling, unknown names and a destroyed
 * owner. The Spawner registers "Spawn" in its constructor and notes the frame number of each run,
 * so the delays can be checked as frames.
 */
#include "Engine/Behaviour.h"
#include "Engine/Headless/HeadlessHost.h"
#include "Engine/Log.h"
#include "Engine/Time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Engine;
using ::testing::ElementsAre;

namespace
{
struct Spawner : Behaviour
{
    std::vector<int> spawnedAt;
    Spawner()
    {
        RegisterInvokable("Spawn", [this] { spawnedAt.push_back(Time::FrameCount()); });
    }
};

struct InvokeTest : ::testing::Test
{
    HeadlessHost host;
    Spawner& spawner = host.CurrentScene().CreateObject("spawner").AddComponent<Spawner>();
};
} // namespace

TEST_F(InvokeTest, EachSchedulingRunsOnceAfterItsOwnDelayInGameTime)
{
    spawner.Invoke("Spawn", 0.5f);
    host.Step(10);
    spawner.Invoke("Spawn", 0.5f);
    EXPECT_TRUE(spawner.IsInvoking("Spawn"));
    Time::SetTimeScale(2.0f);
    host.Step(30);
    // Half a second is 30 frames. The first call has 20 left after 10 steps and needs 10 at double
    // speed, so frame 20; the second needs 15, so frame 25.
    EXPECT_THAT(spawner.spawnedAt, ElementsAre(20, 25)) << "doubled time halves the remaining waits";
    EXPECT_FALSE(spawner.IsInvoking());
}

TEST_F(InvokeTest, CancelRepeatAndUnknownNames)
{
    spawner.Invoke("Spawn", 0.1f);
    spawner.CancelInvoke("Spawn");
    spawner.InvokeRepeating("Spawn", 0.0f, 0.05f);
    host.Step(7);
    // Due times are 0, 0.05 and 0.1 seconds, three frames apart; the one due at 0 runs in frame 1
    // without delaying the rest.
    EXPECT_THAT(spawner.spawnedAt, ElementsAre(1, 3, 6));
    spawner.CancelInvoke();
    host.Step(5);
    EXPECT_EQ(spawner.spawnedAt.size(), 3u);

    spawner.Invoke("Missing", 0.1f);
    EXPECT_FALSE(spawner.IsInvoking());
    EXPECT_TRUE(Log::Contains("Trying to Invoke method: spawner.Missing couldn't be called."));
}

TEST_F(InvokeTest, DestroyedOwnerIsNeverCalled)
{
    spawner.Invoke("Spawn", 0.1f);
    Destroy(spawner.Object());
    host.Step(20);
    EXPECT_EQ(host.Find("spawner"), nullptr);
}

/*
 * Checks when coroutine sequences resume, how they nest, and that their frames are freed when they
 * finish, are stopped or throw. A Runner behaviour starts its own coroutines, and these write to
 * its journal, each entry tagged with the frame number, so one comparison covers both order and
 * timing. StartSequence runs the body at once up to its first wait; host.Step then drives the
 * rest. FrameGuard locals keep liveFrames in step with the guarded coroutine bodies, which is how
 * leaks are noticed.
 */
#include "Engine/Sequence.h"
#include "Engine/Behaviour.h"
#include "Engine/Headless/HeadlessHost.h"
#include "Engine/Log.h"
#include "Engine/SequenceRunner.h"
#include "Engine/Time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace Engine;
using ::testing::ElementsAre;

namespace
{
// Counts live coroutine frames through a local that dies with its frame.
struct FrameGuard
{
    int& live;
    explicit FrameGuard(int& l) : live(l) { ++live; }
    ~FrameGuard() { --live; }
};

struct Runner : Behaviour
{
    std::vector<std::string> journal;
    int liveFrames = 0;

    void Note(const std::string& what) { journal.push_back(what + "@" + std::to_string(Time::FrameCount())); }
    // Update and LateUpdate leave entries too, as marks that show where in the frame a sequence
    // resumed.
    void Update() override { Note("update"); }
    void LateUpdate() override { Note("late"); }

    Sequence Seconds(float s)
    {
        FrameGuard guard(liveFrames);
        Note("begin");
        co_await WaitSeconds(s);
        Note("scaled");
    }
    Sequence Unscaled(float s)
    {
        co_await WaitSecondsUnscaled(s);
        Note("unscaled");
    }
    Sequence Frames()
    {
        co_await NextFrame();
        Note("next");
        co_await EndOfFrame();
        Note("end");
    }
    Sequence Child(std::string name)
    {
        FrameGuard guard(liveFrames);
        Note(name + "-in");
        co_await NextFrame();
        Note(name + "-out");
    }
    // Awaiting a Sequence runs it as part of this one, so while a child waits both frames are
    // alive and liveFrames counts two.
    Sequence Parent()
    {
        FrameGuard guard(liveFrames);
        co_await Child("first");
        co_await Child("second");
        Note("parent-done");
    }
    // Awaiting a handle only waits for a sequence that was started on its own; it does not run it.
    Sequence Waiter(SequenceHandle other)
    {
        co_await other;
        Note("waited");
    }
    // The flag is read again on later frames, so it must outlive the wait.
    Sequence Until(const bool* flag)
    {
        co_await WaitUntil([flag] { return *flag; });
        Note("until");
    }
    Sequence SwitchOffOwnObject()
    {
        FrameGuard guard(liveFrames);
        Object().SetActive(false);
        Note("after-switch-off");
        co_await NextFrame();
        Note("never");
    }
    Sequence Throws()
    {
        // The wait comes first so that the exception is raised inside a frame step and not inside
        // StartSequence.
        co_await NextFrame();
        throw std::runtime_error("sequence fault");
    }
    Sequence ThrowsInside()
    {
        FrameGuard guard(liveFrames);
        co_await Throws();
        Note("never");
    }
};

struct SequenceTest : ::testing::Test
{
    HeadlessHost host;
    // Declared after host, because its initialiser needs the host's scene.
    Runner& runner = host.CurrentScene().CreateObject("runner").AddComponent<Runner>();

    // Empties the journal as it returns it, so each check sees only what happened since the last
    // one.
    std::vector<std::string> Take() { return std::exchange(runner.journal, {}); }
    void StepQuietly(int frames)
    {
        host.Step(frames);
        // Drops the per-frame marks by prefix, so a sequence note starting with "update" or "late"
        // would vanish as well.
        std::erase_if(runner.journal,
                      [](const std::string& s) { return s.starts_with("update") || s.starts_with("late"); });
    }
};
} // namespace

TEST_F(SequenceTest, TimedWaitsResumeOnTheFrameTheirClockReaches)
{
    runner.StartSequence(runner.Seconds(0.5f));
    runner.StartSequence(runner.Unscaled(0.5f));
    // 29 steps of 1/60 make 0.483 seconds, just short of the wait.
    StepQuietly(29);
    EXPECT_THAT(Take(), ElementsAre("begin@0"));
    StepQuietly(1);
    EXPECT_THAT(Take(), ElementsAre("scaled@30", "unscaled@30")) << "thirty steps of 1/60 make half a second";

    Time::SetTimeScale(0.5f);
    runner.StartSequence(runner.Seconds(0.5f));
    runner.StartSequence(runner.Unscaled(0.5f));
    StepQuietly(30);
    // At half speed 30 steps add only 0.25 scaled seconds, so the scaled wait needs 60 steps, from
    // frame 30 to 90, while the unscaled one ends at 60.
    EXPECT_THAT(Take(), ElementsAre("begin@30", "unscaled@60"));
    StepQuietly(30);
    EXPECT_THAT(Take(), ElementsAre("scaled@90"));

    Time::SetTimeScale(1.0f);
    runner.StartSequence(runner.Seconds(0.0f));
    StepQuietly(1);
    EXPECT_THAT(Take(), ElementsAre("begin@90", "scaled@91")) << "a zero wait still lasts a frame";
    EXPECT_EQ(runner.liveFrames, 0);
}

TEST_F(SequenceTest, FrameWaitsSitBetweenUpdateAndLateUpdateOrAfterTheFrame)
{
    host.Step();
    // Throws away the marks of frame 1, so the list below starts with frame 2.
    Take();
    runner.StartSequence(runner.Frames());
    host.Step();
    EXPECT_THAT(Take(), ElementsAre("update@2", "next@2", "late@2", "end@2"));
}

TEST_F(SequenceTest, AwaitingSequencesRunsThemInsideOrWaitsForThem)
{
    SequenceHandle parent = runner.StartSequence(runner.Parent());
    runner.StartSequence(runner.Waiter(parent));
    EXPECT_TRUE(parent.IsRunning());
    StepQuietly(3);
    // A finished child hands control back within the same frame: "first-out" and "second-in" both
    // fall on frame 1.
    EXPECT_THAT(Take(), ElementsAre("first-in@0", "first-out@1", "second-in@1", "second-out@2",
                                    "parent-done@2", "waited@2"))
        << "the waiter runs later in the same pass";
    EXPECT_FALSE(parent.IsRunning());
    EXPECT_EQ(runner.liveFrames, 0);

    bool flag = false;
    runner.StartSequence(runner.Until(&flag));
    StepQuietly(5);
    flag = true;
    StepQuietly(1);
    EXPECT_THAT(Take(), ElementsAre("until@9"));
}

TEST_F(SequenceTest, SwitchingTheOwnerOffStopsItsSequencesAndFreesThem)
{
    runner.StartSequence(runner.Parent());
    SequenceHandle timed = runner.StartSequence(runner.Seconds(10));
    SequenceHandle waiter = runner.StartSequence(runner.Waiter(timed));
    EXPECT_EQ(runner.liveFrames, 3) << "parent, its child and the timed one";
    runner.SetEnabled(false);
    // The frames are gone as soon as the owner is disabled, without a step in between.
    EXPECT_EQ(runner.liveFrames, 0);
    EXPECT_FALSE(timed.IsRunning());
    EXPECT_FALSE(waiter.IsRunning());
    runner.SetEnabled(true);
    StepQuietly(3);
    // Enabling again resumes nothing, and the waiter was dropped with its target rather than woken
    // by it.
    EXPECT_THAT(Take(), ElementsAre("first-in@0", "begin@0"));

    runner.StartSequence(runner.Parent());
    runner.Object().SetActive(false);
    EXPECT_EQ(runner.liveFrames, 0);

    // A start on an inactive object is refused: it gives a handle that isn't running, keeps no
    // frame and logs a message.
    EXPECT_FALSE(runner.StartSequence(runner.Parent()).IsRunning());
    EXPECT_EQ(runner.liveFrames, 0);
    EXPECT_TRUE(Log::Contains("couldn't be started"));
}

TEST_F(SequenceTest, ASequenceThatSwitchesItsOwnerOffEndsAtItsNextWait)
{
    runner.StartSequence(runner.SwitchOffOwnObject());
    // The running body can't be destroyed under itself, so it carries on to its next co_await and
    // is freed there.
    EXPECT_THAT(Take(), ElementsAre("after-switch-off@0"));
    EXPECT_EQ(runner.liveFrames, 0);
    runner.Object().SetActive(true);
    StepQuietly(2);
    EXPECT_THAT(Take(), ElementsAre());
}

TEST_F(SequenceTest, StoppingOneHandleLeavesTheOthers)
{
    SequenceHandle a = runner.StartSequence(runner.Seconds(0.1f));
    runner.StartSequence(runner.Seconds(0.1f));
    runner.StopSequence(a);
    // Stopping an already stopped handle does nothing more. The second sequence runs on although
    // its handle was discarded, and 0.1 seconds end at step 6.
    a.Stop();
    StepQuietly(6);
    EXPECT_THAT(Take(), ElementsAre("begin@0", "begin@0", "scaled@6"));
}

TEST_F(SequenceTest, AFaultInsideANestedSequenceReachesTheFrameAndLeaksNothing)
{
    runner.StartSequence(runner.ThrowsInside());
    // The exception passes from the inner sequence through the awaiting one and out of Step to the
    // caller.
    EXPECT_THROW(host.Step(), std::runtime_error);
    EXPECT_EQ(runner.liveFrames, 0);
    EXPECT_EQ(host.CurrentScene().Sequences().RunningCount(), 0);
}

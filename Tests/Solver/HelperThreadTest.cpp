// The helper thread runs each job handed to it exactly once, on whichever side gets to it
// first, and brings back what it threw.

#include "Project Data/Game/Scripts/GamePlay/PathFinding/HelperThread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace
{

using Pomora::Orevane::HelperThread;

TEST(HelperThread, RunsEveryJobOnceAndIsDoneWithItWhenWaitReturns)
{
    HelperThread helper;
    helper.Wait(); // nothing posted: returns at once
    std::vector<int> runs(1000, 0);
    std::atomic<int> onHelper = 0;
    const std::thread::id caller = std::this_thread::get_id();
    auto busy = [](int microseconds)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(microseconds);
        while (std::chrono::steady_clock::now() < until)
        {
        }
    };
    for (std::size_t i = 0; i < runs.size(); ++i)
    {
        // Short and long jobs, waited for at once or later, so that the waiter sometimes takes
        // the job back and sometimes waits for the helper to finish it.
        helper.Post(
            [&, i]
            {
                busy(static_cast<int>(i % 3) * 20);
                ++runs[i];
                onHelper += std::this_thread::get_id() != caller;
            });
        busy(static_cast<int>(i % 4) * 40);
        helper.Wait();
        ASSERT_EQ(runs[i], 1) << "job " << i;
    }
    EXPECT_EQ(std::count(runs.begin(), runs.end(), 1), static_cast<long>(runs.size()));
    if (HelperThread::Concurrent())
    {
        EXPECT_GT(onHelper.load(), 0);
    }
    else
    {
        EXPECT_EQ(onHelper.load(), 0);
    }
}

TEST(HelperThread, WaitThrowsWhatTheJobThrewOnEitherSide)
{
    if (!HelperThread::Concurrent()) GTEST_SKIP() << "no threads here";
    HelperThread helper;
    // Begun by the helper before the wait: the wait sees it running.
    std::atomic<bool> begun = false;
    helper.Post(
        [&]
        {
            begun = true;
            throw std::runtime_error("on the helper");
        });
    while (!begun)
        std::this_thread::yield();
    EXPECT_THROW(
        try { helper.Wait(); } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "on the helper");
            throw;
        },
        std::runtime_error);
    // The failure is told once: the next job starts clean.
    bool ran = false;
    helper.Post([&] { ran = true; });
    EXPECT_NO_THROW(helper.Wait());
    EXPECT_TRUE(ran);
    for (int i = 0; i < 200; ++i)
    {
        helper.Post([] { throw std::length_error("either side"); });
        EXPECT_THROW(helper.Wait(), std::length_error);
    }
}

TEST(HelperThread, OneJobAtATime)
{
    if (!HelperThread::Concurrent()) GTEST_SKIP() << "no threads here";
    HelperThread helper;
    std::atomic<bool> release = false;
    helper.Post(
        [&]
        {
            while (!release)
                std::this_thread::yield();
        });
    EXPECT_THROW(helper.Post([] {}), std::logic_error);
    release = true;
    helper.Wait();
}

TEST(HelperThread, GoingAwayLetsTheRunningJobFinish)
{
    if (!HelperThread::Concurrent()) GTEST_SKIP() << "no threads here";
    std::atomic<bool> begun = false;
    std::atomic<bool> finished = false;
    {
        HelperThread helper;
        helper.Post(
            [&]
            {
                begun = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                finished = true;
            });
        while (!begun)
            std::this_thread::yield();
    }
    EXPECT_TRUE(finished);
}

// Ready tells a frame loop whether Wait would hold it up: not while the thread runs the job,
// at once where no thread will take it.
TEST(HelperThread, ReadyOnlyOnceWaitWouldNotWaitForTheThread)
{
    HelperThread helper;
    EXPECT_TRUE(helper.Ready());
    std::atomic<bool> begun = false;
    std::atomic<bool> release = false;
    helper.Post(
        [&]
        {
            begun = true;
            while (!release)
                std::this_thread::yield();
        });
    if (!HelperThread::Concurrent())
    {
        EXPECT_TRUE(helper.Ready());
        release = true;
        helper.Wait();
        EXPECT_TRUE(begun);
        return;
    }
    while (!begun)
        std::this_thread::yield();
    EXPECT_FALSE(helper.Ready());
    release = true;
    while (!helper.Ready())
        std::this_thread::yield();
    helper.Wait();
    EXPECT_TRUE(helper.Ready());
}

} // namespace

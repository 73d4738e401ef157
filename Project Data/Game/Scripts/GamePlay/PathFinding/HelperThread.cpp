/*
 * Runs one posted job at a time, on a thread started at the first Post or in the caller of Wait.
 * The mutex guards the stage, which goes from Idle to Posted, through Running and Done if the
 * thread takes the job, and back to Idle in Wait. Whoever takes the job moves it out under that
 * lock, so it cannot run twice.
 */
#include "Project Data/Game/Scripts/GamePlay/PathFinding/HelperThread.h"

#include <stdexcept>
#include <system_error>
#include <utility>

namespace Pomora::Orevane
{

HelperThread::~HelperThread()
{
    {
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    posted.notify_one();
    // A job already running is finished first; one still posted is dropped, because Run tests
    // stopping before it takes work.
    if (thread.joinable()) thread.join();
}

void HelperThread::Post(std::function<void()> work)
{
    {
        const std::lock_guard lock(mutex);
        if (stage != Stage::Idle) throw std::logic_error("HelperThread: a job is already posted");
        job = std::move(work);
        failure = nullptr;
        stage = Stage::Posted;
    }
    if (!Concurrent()) return;
    if (!started)
    {
        // Started on first use, once: a thread takes far longer to start than to wake.
        started = true;
        try
        {
            thread = std::thread([this] { Run(); });
            const std::lock_guard lock(mutex);
            running = true;
        }
        catch (const std::system_error&)
        {
            return; // no thread to be had: Wait runs every job
        }
    }
    posted.notify_one();
}

bool HelperThread::Ready()
{
    const std::lock_guard lock(mutex);
    return stage == Stage::Idle || stage == Stage::Done || (stage == Stage::Posted && !running);
}

void HelperThread::Wait()
{
    std::unique_lock lock(mutex);
    if (stage == Stage::Idle) return;
    if (stage == Stage::Posted)
    {
        std::function<void()> mine = std::move(job);
        // Set before unlocking, so the thread cannot take the job as well, and a job that throws
        // still leaves the helper ready for the next Post.
        stage = Stage::Idle;
        lock.unlock();
        mine();
        return;
    }
    finished.wait(lock, [this] { return stage == Stage::Done; });
    stage = Stage::Idle;
    if (failure) std::rethrow_exception(std::exchange(failure, nullptr));
}

void HelperThread::Run()
{
    std::unique_lock lock(mutex);
    for (;;)
    {
        posted.wait(lock, [this] { return stopping || stage == Stage::Posted; });
        if (stopping) return;
        std::function<void()> mine = std::move(job);
        stage = Stage::Running;
        // Unlocked while the job runs, so Ready can answer meanwhile.
        lock.unlock();
        std::exception_ptr thrown;
        try
        {
            mine();
        }
        catch (...)
        {
            // An exception leaving the thread's function would end the program, so it is held for
            // Wait to rethrow.
            thrown = std::current_exception();
        }
        lock.lock();
        failure = thrown;
        stage = Stage::Done;
        finished.notify_one();
    }
}

} // namespace Pomora::Orevane

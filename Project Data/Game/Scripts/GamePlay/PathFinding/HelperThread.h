#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace Pomora::Orevane
{

// A thread kept for one job at a time, so that a long check can use a second core. A job the
// thread has not begun when its result is waited for is taken back and run by the waiter, so
// handing work over never costs more than a wake-up, however short the job. Where there are
// no threads (the browser build) every job runs in Wait.
class HelperThread
{
public:
    HelperThread() = default;
    HelperThread(const HelperThread&) = delete;
    HelperThread& operator=(const HelperThread&) = delete;
    ~HelperThread();

    // Whether jobs can run beside the caller at all.
    static constexpr bool Concurrent()
    {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        return false;
#else
        return true;
#endif
    }

    // Hands job over; one job at a time, each followed by a Wait.
    void Post(std::function<void()> job);
    // Whether Wait would return without waiting for the thread: the job is done, or no thread
    // will take it and Wait runs it itself.
    bool Ready();
    // Returns once the job posted last has run (here, if the thread had not begun it), and
    // throws what it threw.
    void Wait();

private:
    enum class Stage
    {
        Idle,
        Posted,
        Running,
        Done,
    };

    void Run();

    std::mutex mutex;
    std::condition_variable posted;
    std::condition_variable finished;
    std::function<void()> job;
    std::exception_ptr failure;
    Stage stage = Stage::Idle;
    bool stopping = false;
    bool started = false;
    bool running = false; // the thread is there to take jobs
    std::thread thread;
};

} // namespace Pomora::Orevane

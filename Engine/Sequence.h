#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Engine
{

struct SequenceTask;
class SequenceHandle;

// A frame-driven coroutine owned by a behaviour: write a member function returning Sequence,
// co_await the waits below, and start it with Behaviour::StartSequence. Awaiting another
// Sequence runs it inside this one; awaiting a SequenceHandle waits for a started one.
class [[nodiscard]] Sequence
{
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter
    {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type
    {
        std::coroutine_handle<> continuation;
        SequenceTask* task = nullptr;
        std::exception_ptr error;

        Sequence get_return_object() noexcept { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    struct NestedAwaiter
    {
        Handle child;
        ~NestedAwaiter();
        NestedAwaiter(Handle h) : child(h) {}
        NestedAwaiter(const NestedAwaiter&) = delete;
        bool await_ready() const noexcept { return !child; }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const;
    };

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }
    NestedAwaiter operator co_await() && noexcept { return NestedAwaiter(Release()); }

private:
    explicit Sequence(Handle h) : handle_(h) {}
    Handle handle_;
};

// Refers to a started sequence without owning it; empty or finished handles are not running.
class SequenceHandle
{
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<SequenceTask> task) : task_(std::move(task)) {}

    bool IsRunning() const;
    void Stop();

    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}

private:
    std::weak_ptr<SequenceTask> task_;
};

// Waits. Every wait lasts at least until the next frame; time waits resume on the first
// frame whose clock has reached the target.
struct WaitSeconds
{
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitSecondsUnscaled
{
    float seconds;
    explicit WaitSecondsUnscaled(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes after this frame's drawing.
struct EndOfFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Checked once a frame from the next frame on.
struct WaitUntil
{
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

} // namespace Engine

/*
 * Lets gameplay code pause across frames by means of C++ coroutines. Awaiting a timed, conditional
 * or handle wait packs it into a SequenceWait and passes it to SequenceRunner::Suspend, for the
 * runner to resume later. Awaiting a Sequence switches straight into the child, and the child's
 * end switches back to its parent without going through the runner.
 */
#include "Engine/Sequence.h"

#include "Engine/SequenceRunner.h"
#include "Engine/Time.h"

namespace Engine
{

// Returning a handle makes the awaiting parent run next; the no-op handle instead gives control
// back to whoever called resume().
std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept
{
    if (auto next = h.promise().continuation) return next;
    return std::noop_coroutine();
}

// The awaiter lives in the parent's frame, so destroying a parent also frees a child suspended
// inside it.
Sequence::NestedAwaiter::~NestedAwaiter()
{
    if (child) child.destroy();
}

std::coroutine_handle<> Sequence::NestedAwaiter::await_suspend(Handle parent) noexcept
{
    child.promise().continuation = parent;
    // The child shares the task, so its own waits are recorded where the runner looks.
    child.promise().task = parent.promise().task;
    return child;
}

void Sequence::NestedAwaiter::await_resume() const
{
    // A child's exception surfaces at the parent's co_await.
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

Sequence& Sequence::operator=(Sequence&& other) noexcept
{
    if (this != &other)
    {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Sequence::~Sequence()
{
    if (handle_) handle_.destroy();
}

bool SequenceHandle::IsRunning() const
{
    auto task = task_.lock();
    return task && task->Alive();
}

void SequenceHandle::Stop()
{
    if (auto task = task_.lock()) SequenceRunner::Stop(*task);
}

void SequenceHandle::await_suspend(Sequence::Handle h) const
{
    SequenceWait wait;
    wait.kind = SequenceWait::Kind::Other;
    wait.other = task_;
    SequenceRunner::Suspend(h, std::move(wait));
}

namespace
{
SequenceWait TimedWait(SequenceWait::Kind kind, double target)
{
    SequenceWait wait;
    wait.kind = kind;
    wait.target = target;
    return wait;
}
} // namespace

void WaitSeconds::await_suspend(Sequence::Handle h) const
{
    // The target is an absolute clock time: 2 seconds awaited at 10.5 gives 12.5.
    SequenceRunner::Suspend(h, TimedWait(SequenceWait::Kind::Seconds, Clock::TimeExact() + seconds));
}

void WaitSecondsUnscaled::await_suspend(Sequence::Handle h) const
{
    SequenceRunner::Suspend(
        h, TimedWait(SequenceWait::Kind::UnscaledSeconds, Clock::UnscaledTimeExact() + seconds));
}

void NextFrame::await_suspend(Sequence::Handle h) const
{
    SequenceRunner::Suspend(h, TimedWait(SequenceWait::Kind::NextFrame, 0));
}

void EndOfFrame::await_suspend(Sequence::Handle h) const
{
    SequenceRunner::Suspend(h, TimedWait(SequenceWait::Kind::EndOfFrame, 0));
}

void WaitUntil::await_suspend(Sequence::Handle h)
{
    SequenceWait wait;
    wait.kind = SequenceWait::Kind::Until;
    wait.until = std::move(condition);
    SequenceRunner::Suspend(h, std::move(wait));
}

} // namespace Engine

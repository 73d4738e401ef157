/*
 * Advances started coroutines and delayed calls. Start takes over a sequence's frame and runs it
 * to its first wait; Suspend records the wait in the task, and Tick or TickEndOfFrame resumes it
 * when due. Ended tasks lose their root frame but leave the list only in Compact, which holds off
 * while a pass is walking it. InvokeScheduler likewise marks entries as cancelled and erases them
 * at the end of its Tick.
 */
#include "Engine/SequenceRunner.h"

#include "Engine/Behaviour.h"
#include "Engine/Log.h"
#include "Engine/SceneObject.h"
#include "Engine/Time.h"

#include <algorithm>

namespace Engine
{
namespace
{
// Fixed steps add up with rounding; a target reached within this counts as reached.
constexpr double kTimeSlack = 1e-6;

// Counts the passes over tasks_ in progress, and counts down even when a resumed sequence throws,
// so Compact cannot shift indexes under a loop.
struct Nesting
{
    explicit Nesting(int& depth) : depth(depth) { ++depth; }
    ~Nesting() { --depth; }
    int& depth;
};
} // namespace

SequenceRunner::~SequenceRunner()
{
    StopEverything();
}

void SequenceRunner::Suspend(Sequence::Handle h, SequenceWait wait)
{
    SequenceTask* task = h.promise().task;
    wait.frame = Time::FrameCount();
    task->wait = std::move(wait);
    // The leaf may be a nested child; resuming it, not the root, continues where the wait was
    // made.
    task->leaf = h;
}

SequenceHandle SequenceRunner::Start(Behaviour& owner, Sequence sequence)
{
    if (!sequence.Valid()) return {};
    auto task = std::make_shared<SequenceTask>();
    task->owner = &owner;
    task->root = sequence.Release();
    task->root.promise().task = task.get();
    task->leaf = task->root;
    tasks_.push_back(task);
    // Runs the first part before Start returns, so an exception thrown there reaches the caller of
    // Start.
    Resume(task);
    return SequenceHandle(task);
}

void SequenceRunner::Resume(const std::shared_ptr<SequenceTask>& task)
{
    task->wait = {};
    task->running = true;
    task->leaf.resume();
    task->running = false;
    if (task->root.done() || task->stopped)
    {
        // The error lives in the promise, so it is copied out before the frame is destroyed.
        std::exception_ptr error = task->root.done() ? task->root.promise().error : nullptr;
        task->stopped = true;
        std::exchange(task->root, {}).destroy();
        if (error) std::rethrow_exception(error);
    }
}

void SequenceRunner::Stop(SequenceTask& task)
{
    if (!task.Alive()) return;
    // Marked and detached first, so destructors run by destroy() find the task no longer alive.
    task.stopped = true;
    // A running frame cannot be destroyed under itself; Resume finishes it at its next wait.
    if (!task.running) std::exchange(task.root, {}).destroy();
}

void SequenceRunner::StopAll(const Behaviour& owner)
{
    for (std::size_t i = 0; i < tasks_.size(); ++i)
    {
        std::shared_ptr<SequenceTask> task = tasks_[i];
        if (task->owner == &owner) Stop(*task);
    }
    Compact();
}

void SequenceRunner::StopEverything()
{
    for (std::size_t i = 0; i < tasks_.size(); ++i)
    {
        std::shared_ptr<SequenceTask> task = tasks_[i];
        Stop(*task);
    }
    Compact();
}

bool SequenceRunner::Ready(const SequenceTask& task)
{
    const SequenceWait& w = task.wait;
    // A wait made in frame 10 is not over before frame 11, even one of zero seconds.
    if (Time::FrameCount() <= w.frame) return false;
    switch (w.kind)
    {
    case SequenceWait::Kind::Seconds:
        // With a target of 0.5, a clock at 0.4999995 already counts.
        return Clock::TimeExact() + kTimeSlack >= w.target;
    case SequenceWait::Kind::UnscaledSeconds:
        return Clock::UnscaledTimeExact() + kTimeSlack >= w.target;
    case SequenceWait::Kind::NextFrame:
        return true;
    case SequenceWait::Kind::Until:
        return !w.until || w.until();
    case SequenceWait::Kind::Other:
    {
        auto other = w.other.lock();
        return !other || !other->Alive();
    }
    default:
        return false;
    }
}

void SequenceRunner::Tick()
{
    {
        Nesting nesting(ticking_);
        // Sequences started during the pass are appended past this count and left for a later
        // Tick.
        const std::size_t count = tasks_.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            std::shared_ptr<SequenceTask> task = tasks_[i];
            if (!task->Alive() || task->running || task->wait.kind == SequenceWait::Kind::EndOfFrame)
                continue;
            if (Ready(*task)) Resume(task);
        }
    }
    Compact();
}

void SequenceRunner::TickEndOfFrame()
{
    // Collecting the tasks first keeps a sequence that waits for the end of frame again from being
    // resumed twice in one pass.
    std::vector<std::shared_ptr<SequenceTask>> due;
    for (auto& task : tasks_)
        if (task->Alive() && !task->running && task->wait.kind == SequenceWait::Kind::EndOfFrame)
            due.push_back(task);
    {
        Nesting nesting(ticking_);
        for (auto& task : due)
            if (task->Alive() && task->wait.kind == SequenceWait::Kind::EndOfFrame) Resume(task);
    }
    Compact();
}

int SequenceRunner::RunningCount() const
{
    return static_cast<int>(std::count_if(tasks_.begin(), tasks_.end(), [](auto& t) { return t->Alive(); }));
}

void SequenceRunner::Compact()
{
    if (ticking_ > 0) return;
    // A stopped sequence that is still running keeps its root until Resume destroys it, so it
    // stays listed.
    std::erase_if(tasks_, [](const std::shared_ptr<SequenceTask>& t) { return !t->root; });
}

void InvokeScheduler::Schedule(Behaviour& owner, const std::string& name, float delay, float repeatRate)
{
    entries_.push_back({&owner, name, Clock::TimeExact() + delay, repeatRate, Time::FrameCount()});
}

void InvokeScheduler::Cancel(const Behaviour& owner)
{
    // Only marked, since a call made from Tick may cancel while the entries are being walked.
    for (Entry& e : entries_)
        if (e.owner == &owner) e.cancelled = true;
}

void InvokeScheduler::Cancel(const Behaviour& owner, const std::string& name)
{
    for (Entry& e : entries_)
        if (e.owner == &owner && e.name == name) e.cancelled = true;
}

bool InvokeScheduler::Pending(const Behaviour& owner) const
{
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return !e.cancelled && e.owner == &owner; });
}

bool InvokeScheduler::Pending(const Behaviour& owner, const std::string& name) const
{
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return !e.cancelled && e.owner == &owner && e.name == name; });
}

void InvokeScheduler::Tick()
{
    // Calls may schedule more; those wait at least for the next frame.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        Entry& e = entries_[i];
        if (e.cancelled || Time::FrameCount() <= e.frame || Clock::TimeExact() + kTimeSlack < e.due) continue;
        // Copied because the call may schedule more and reallocate entries_, which would leave e
        // dangling.
        Behaviour* owner = e.owner;
        const std::string name = e.name;
        if (e.repeatRate > 0)
        {
            // Advancing from the old due time avoids drift: due at 1.0 with a rate of 0.5 and
            // called at 1.2, it is next due at 1.5.
            e.due += e.repeatRate;
            e.frame = Time::FrameCount();
        }
        else
            e.cancelled = true;
        owner->CallInvokable(name);
    }
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

} // namespace Engine

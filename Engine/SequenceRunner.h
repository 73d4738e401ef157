#pragma once

#include "Engine/Sequence.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{

class Behaviour;

struct SequenceWait
{
    enum class Kind
    {
        None,
        Seconds,
        UnscaledSeconds,
        NextFrame,
        EndOfFrame,
        Until,
        Other
    };
    Kind kind = Kind::None;
    double target = 0;
    int frame = 0;
    std::function<bool()> until;
    std::weak_ptr<SequenceTask> other;
};

// One started sequence: the outermost coroutine, the innermost one currently suspended,
// and what it waits for.
struct SequenceTask
{
    Behaviour* owner = nullptr;
    Sequence::Handle root;
    std::coroutine_handle<> leaf;
    SequenceWait wait;
    bool running = false;
    bool stopped = false;

    bool Alive() const { return root && !stopped; }
};

class SequenceRunner
{
public:
    SequenceRunner() = default;
    SequenceRunner(const SequenceRunner&) = delete;
    ~SequenceRunner();

    SequenceHandle Start(Behaviour& owner, Sequence sequence);
    // A sequence that stops itself ends at its next wait.
    static void Stop(SequenceTask& task);
    void StopAll(const Behaviour& owner);
    void StopEverything();
    // Resumes every sequence whose wait is over (end-of-frame waits in their own pass).
    void Tick();
    void TickEndOfFrame();
    int RunningCount() const;

    static void Suspend(Sequence::Handle h, SequenceWait wait);

private:
    void Resume(const std::shared_ptr<SequenceTask>& task);
    static bool Ready(const SequenceTask& task);
    void Compact();

    std::vector<std::shared_ptr<SequenceTask>> tasks_;
    int ticking_ = 0;
};

// Pending Invoke calls of the scene's behaviours.
class InvokeScheduler
{
public:
    void Schedule(Behaviour& owner, const std::string& name, float delay, float repeatRate);
    void Cancel(const Behaviour& owner);
    void Cancel(const Behaviour& owner, const std::string& name);
    bool Pending(const Behaviour& owner) const;
    bool Pending(const Behaviour& owner, const std::string& name) const;
    void Tick();

private:
    struct Entry
    {
        Behaviour* owner;
        std::string name;
        double due;
        float repeatRate;
        int frame;
        bool cancelled = false;
    };
    std::vector<Entry> entries_;
};

} // namespace Engine

/*
 * Brings Java's calls and errors from whichever thread raised them to the main thread. An id from
 * Java is turned into a shared pointer, and the call is queued as a closure that owns all it
 * needs. Once the frame service is registered, each delivery takes the whole queue and runs it in
 * posting order. One mutex guards the queue, the id table and the counter, and it is let go before
 * a handler runs.
 */
#include "Engine/Java/Delivery.h"

#include "Engine/FrameServices.h"
#include "Engine/Log.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace Engine::Java
{
namespace
{
// Never destroyed: Java threads may still post while the process exits.
struct State
{
    std::mutex mutex;
    std::deque<std::function<void()>> queue;
    std::unordered_map<std::int64_t, std::shared_ptr<Interface>> live;
    // Ids only count up, so a late call with a released id finds nothing rather than a newer
    // object.
    std::int64_t nextId = 1;
};

State& Shared()
{
    static State& state = *new State;
    return state;
}

void Report(Interface& implementation, const JavaError& error)
{
    try
    {
        implementation.OnJavaError(error);
    }
    catch (const std::exception& again)
    {
        Log::Error("[Java] " + implementation.JavaInterface() + " error handler: " + again.what());
    }
}

// One handler's fault stays its own: the rest of the frame's deliveries still arrive.
void Contained(const std::function<void()>& work)
{
    try
    {
        work();
    }
    catch (const std::exception& error)
    {
        Log::Error(std::string("[Java] a delivery failed: ") + error.what());
    }
    catch (...)
    {
        Log::Error("[Java] a delivery failed with an unknown exception");
    }
}
} // namespace

std::int64_t Delivery::Add(std::shared_ptr<Interface> implementation)
{
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    const std::int64_t id = s.nextId++;
    s.live.emplace(id, std::move(implementation));
    return id;
}

std::shared_ptr<Interface> Delivery::Find(std::int64_t id)
{
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    auto it = s.live.find(id);
    // The returned copy keeps the implementation alive even if Release runs before the caller is
    // done.
    return it == s.live.end() ? nullptr : it->second;
}

void Delivery::Release(std::int64_t id)
{
    State& s = Shared();
    std::shared_ptr<Interface> gone;
    {
        // The lock must end with this block, since Post takes the same non-recursive mutex.
        std::lock_guard lock(s.mutex);
        auto it = s.live.find(id);
        if (it == s.live.end()) return;
        gone = std::move(it->second);
        s.live.erase(it);
    }
    // The C++ object may touch the scene as it goes, so it goes on the main thread.
    Post([gone = std::move(gone)]() mutable { gone.reset(); });
}

void Delivery::PostCall(std::shared_ptr<Interface> implementation, std::string method, std::vector<Value> args)
{
    Post([implementation = std::move(implementation), method = std::move(method), args = std::move(args)] {
        // Only a JavaError goes back to the implementation; anything else thrown is left to
        // Contained.
        try
        {
            implementation->OnJavaCall(method, args);
        }
        catch (const JavaError& error)
        {
            Log::Error("[Java] " + implementation->JavaInterface() + "." + method + ": " + error.what());
            Report(*implementation, error);
        }
    });
}

void Delivery::Start()
{
    if (!FrameServices::IsRegistered("Engine.Java"))
        FrameServices::Register("Engine.Java", [](const FrameTime&) { DeliverPending(); });
}

void PostError(std::shared_ptr<Interface> implementation, JavaError error)
{
    // An error may come before a VM was ever ready, when nothing else has registered the service.
    Delivery::Start();
    if (!implementation) return;
    Post([implementation = std::move(implementation), error = std::move(error)] { Report(*implementation, error); });
}

void Post(std::function<void()> work)
{
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    s.queue.push_back(std::move(work));
}

int DeliverPending()
{
    State& s = Shared();
    std::deque<std::function<void()>> due;
    {
        std::lock_guard lock(s.mutex);
        // Handlers run unlocked, so they may post. With three entries queued and the second
        // posting another, this call returns 3 and the new one waits for the next.
        due.swap(s.queue);
    }
    int ran = 0;
    for (auto& work : due)
    {
        Contained(work);
        ++ran;
    }
    return ran;
}

} // namespace Engine::Java

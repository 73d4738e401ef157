/*
 * Keeps one process-wide list of named callbacks and, when asked, runs those of one phase in list
 * order. Run iterates over a copy, so a service can change the stored list without disturbing the
 * loop.
 */
#include "Engine/FrameServices.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Engine
{
namespace
{
struct Entry
{
    std::string name;
    std::shared_ptr<FrameServices::Service> service;
    FramePhase phase;
};

std::vector<Entry>& Services()
{
    static std::vector<Entry> services;
    return services;
}
} // namespace

void FrameServices::Register(const std::string& name, Service service, FramePhase phase)
{
    auto shared = std::make_shared<Service>(std::move(service));
    for (Entry& e : Services())
        if (e.name == name)
        {
            // Only the pointer is swapped: a service that registers its own name again while
            // running stays alive through the snapshot's copy.
            e.service = std::move(shared);
            e.phase = phase;
            return;
        }
    Services().push_back({name, std::move(shared), phase});
}

void FrameServices::Unregister(const std::string& name)
{
    std::erase_if(Services(), [&](const Entry& e) { return e.name == name; });
}

bool FrameServices::IsRegistered(const std::string& name)
{
    return std::any_of(Services().begin(), Services().end(), [&](const Entry& e) { return e.name == name; });
}

void FrameServices::Run(const FrameTime& time, FramePhase phase)
{
    // A snapshot: services may register or unregister while running.
    const std::vector<Entry> snapshot = Services();
    // The name check skips a service unregistered earlier in this pass. One registered during it
    // is not in the snapshot.
    for (const Entry& e : snapshot)
        if (e.phase == phase && IsRegistered(e.name)) (*e.service)(time);
}

} // namespace Engine

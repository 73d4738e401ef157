/*
 * Keeps named pools in one process-wide list and finds them by a linear search. The first use
 * hooks the list to scene unloading, which destroys every pool in it, so a pointer handed out here
 * must not be kept beyond that.
 */
#include "Core/Pool/PoolManager.h"

#include "Engine/Log.h"
#include "Engine/SceneManager.h"

#include <algorithm>
#include <memory>

namespace Core
{
namespace
{
using Pools = std::vector<std::unique_ptr<Pool>>;

// Never destroyed, like the scene manager it listens to.
Pools& Registered()
{
    static Pools* pools = []
    {
        auto* made = new Pools;
        // Added once, when the list is first used; the list's own address serves as the listener's
        // key.
        Engine::SceneManager::SceneUnloading().Add(made, [made](Engine::Scene&) { made->clear(); });
        return made;
    }();
    return *pools;
}

Pools::iterator Lookup(std::string_view name)
{
    Pools& pools = Registered();
    return std::find_if(pools.begin(), pools.end(), [&](const auto& pool) { return pool->Name() == name; });
}
} // namespace

Pool* PoolManager::AddPool(PoolSettings settings)
{
    if (auto found = Lookup(settings.name); found != Registered().end())
    {
        Engine::Log::Error("[Pool Manager] A pool named " + settings.name + " already exists");
        // The settings passed in are dropped, so the caller may get a pool with another template
        // or size.
        return found->get();
    }
    // The list may reallocate, but each pool sits on the heap, so pointers given out earlier stay
    // good.
    Registered().push_back(std::make_unique<Pool>(std::move(settings)));
    return Registered().back().get();
}

Pool* PoolManager::GetPoolByName(std::string_view name)
{
    if (auto found = Lookup(name); found != Registered().end()) return found->get();
    Engine::Log::Error("[Pool Manager] Pool with name " + std::string(name) + " doesn't exist");
    return nullptr;
}

} // namespace Core

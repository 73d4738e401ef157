/*
 * Spreads requests over several pools, one per template, choosing by weight. Pools and prefabs
 * share their indexes, so the index PickPrefab draws from the weights also selects the pool.
 * Weights may change later without touching the pools.
 */
#include "Core/Pool/PoolMultiple.h"

#include "Engine/Log.h"
#include "Engine/Random.h"

#include <algorithm>

namespace Core
{

PoolMultiple::PoolMultiple(PoolMultipleSettings settings)
    : name(std::move(settings.name)), prefabs(std::move(settings.prefabs))
{
    // The size applies to each template: three templates with size 10 make 30 copies.
    for (std::size_t i = 0; i < prefabs.size(); ++i)
        pools.push_back(std::make_unique<Pool>(PoolSettings{name + "/" + std::to_string(i), prefabs[i].prefab,
                                                            settings.size, settings.autoSizeIncrement,
                                                            settings.objectsContainer}));
}

Engine::SceneObject* PoolMultiple::GetPooledObject()
{
    if (pools.empty())
    {
        Engine::Log::Error("[Pool] " + name + " has no templates");
        return nullptr;
    }
    return pools[PickPrefab()]->GetPooledObject();
}

void PoolMultiple::ReturnToPoolEverything(bool resetParent)
{
    for (auto& pool : pools)
        pool->ReturnToPoolEverything(resetParent);
}

void PoolMultiple::Clear()
{
    for (auto& pool : pools)
        pool->Clear();
}

void PoolMultiple::RecalculateWeights()
{
    float locked = 0.0f;
    int unlocked = 0;
    for (const MultiPoolPrefab& prefab : prefabs)
    {
        if (prefab.isWeightLocked)
            locked += prefab.weight;
        else
            ++unlocked;
    }
    // With every weight locked there is nothing to share out, and the division below would be by
    // zero.
    if (unlocked == 0) return;
    // Locked weights of 40 in total leave 60, so three unlocked entries get 20 each; locked
    // weights above 100 leave them 0.
    float share = std::max(0.0f, 100.0f - locked) / static_cast<float>(unlocked);
    for (MultiPoolPrefab& prefab : prefabs)
        if (!prefab.isWeightLocked) prefab.weight = share;
}

int PoolMultiple::PickPrefab() const
{
    float total = 0.0f;
    for (const MultiPoolPrefab& prefab : prefabs)
        total += std::max(prefab.weight, 0.0f);
    int count = static_cast<int>(prefabs.size());
    // With no positive weight, every template is equally likely.
    if (total <= 0.0f) return Engine::Random::Range(count);

    float draw = Engine::Random::Range(0.0f, total);
    for (int i = 0; i < count; ++i)
    {
        // Weights 50, 30 and 20 with a draw of 60: the first leaves 10, the second -20, so index 1
        // is chosen. Negative weights count as zero, as in the total.
        draw -= std::max(prefabs[i].weight, 0.0f);
        if (draw < 0.0f) return i;
    }
    // A draw of exactly the total lands on the last entry that has weight.
    for (int i = count - 1; i > 0; --i)
        if (prefabs[i].weight > 0.0f) return i;
    return 0;
}

} // namespace Core

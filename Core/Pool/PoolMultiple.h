#pragma once

#include "Core/Pool/Pool.h"

#include <memory>

namespace Core
{

struct MultiPoolPrefab
{
    Engine::ObjectTemplate prefab;
    float weight = 0.0f;
    // RecalculateWeights leaves a locked weight as it is.
    bool isWeightLocked = false;
};

struct PoolMultipleSettings
{
    std::string name;
    std::vector<MultiPoolPrefab> prefabs;
    // Copies made up front of each template.
    int size = 10;
    bool autoSizeIncrement = true;
    Engine::SceneObject* objectsContainer = nullptr;
};

// Copies of several templates; each take draws a template by weight.
class PoolMultiple
{
public:
    explicit PoolMultiple(PoolMultipleSettings settings);

    const std::string& Name() const { return name; }
    const std::vector<MultiPoolPrefab>& Prefabs() const { return prefabs; }

    Engine::SceneObject* GetPooledObject();
    void ReturnToPoolEverything(bool resetParent = false);
    void Clear();
    // Spreads what the locked weights leave of 100 evenly over the unlocked entries.
    void RecalculateWeights();

private:
    int PickPrefab() const;

    std::string name;
    std::vector<MultiPoolPrefab> prefabs;
    std::vector<std::unique_ptr<Pool>> pools;
};

} // namespace Core

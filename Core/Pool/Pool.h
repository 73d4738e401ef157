#pragma once

#include "Engine/ObjectTemplate.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace Engine
{
class SceneObject;
}

namespace Core
{

struct PoolSettings
{
    std::string name;
    Engine::ObjectTemplate prefab;
    int size = 10;
    bool autoSizeIncrement = true;
    // Where idle copies wait; none keeps them at the scene's root.
    Engine::SceneObject* objectsContainer = nullptr;
};

// Copies of one template, made up front and handed out again and again. A copy that is
// switched off counts as free, whoever switched it off. Copies destroyed elsewhere are
// forgotten; the pool destroys the rest when it goes.
class Pool
{
public:
    explicit Pool(PoolSettings settings);
    ~Pool();
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    const std::string& Name() const { return settings.name; }

    // A free copy, switched on; a new one when none is free and the pool may grow, otherwise
    // none (and a log line).
    Engine::SceneObject* GetPooledObject();
    // Switches every copy off; with resetParent they also go back under the container.
    void ReturnToPoolEverything(bool resetParent = false);
    // Destroys every copy.
    void Clear();

    const std::vector<Engine::SceneObject*>& Objects() const { return objects; }

private:
    Engine::SceneObject& AddObject();
    void Forget(Engine::SceneObject& object);

    PoolSettings settings;
    std::vector<Engine::SceneObject*> objects;
    std::unordered_set<const Engine::SceneObject*> members;
};

} // namespace Core

/*
 * Holds the current scene, the builders registered by name and at most one pending load. LoadScene
 * only records the name, and a later request replaces an earlier one, so the caller's scene stays
 * alive while its code is running. ApplyPendingLoad then tears down the old scene, builds the new
 * one and raises the loaded event.
 */
#include "Engine/SceneManager.h"

#include "Engine/Log.h"
#include "Engine/Scene.h"

#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace Engine
{
namespace
{
struct Scenes
{
    // First, so that it outlives the scene torn down at exit.
    Event<SceneObject&> destroyed;
    std::map<std::string, SceneManager::Builder> builders;
    std::unique_ptr<Scene> current;
    std::optional<std::string> pending;
    Event<Scene&> unloading;
    Event<Scene&> loaded;
};

Scenes& State()
{
    static Scenes scenes;
    return scenes;
}

void Replace(std::unique_ptr<Scene> next)
{
    Scenes& s = State();
    if (s.current)
    {
        s.unloading.Invoke(*s.current);
        // The old scene stays current while its objects hear OnDisable and OnDestroy.
        s.current->Clear();
        s.current.reset();
    }
    s.current = std::move(next);
}
} // namespace

void SceneManager::RegisterScene(std::string name, Builder builder)
{
    State().builders[std::move(name)] = std::move(builder);
}

bool SceneManager::HasScene(const std::string& name)
{
    return State().builders.contains(name);
}

void SceneManager::LoadScene(const std::string& name)
{
    if (!HasScene(name))
    {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return;
    }
    State().pending = name;
}

Scene& SceneManager::CurrentScene()
{
    Scenes& s = State();
    // Made on demand, which is also how an empty scene appears after Reset.
    if (!s.current) s.current = std::make_unique<Scene>();
    return *s.current;
}

bool SceneManager::HasPendingLoad()
{
    return State().pending.has_value();
}

void SceneManager::ApplyPendingLoad()
{
    Scenes& s = State();
    if (!s.pending) return;
    // Taken out before any callback runs, so a LoadScene made during the teardown or the build
    // stays pending for the next call.
    const std::string name = *std::exchange(s.pending, std::nullopt);
    const Builder builder = s.builders.at(name);
    // The new scene becomes current before its builder runs, so CurrentScene already returns it
    // there.
    Replace(std::make_unique<Scene>(name));
    Scene& scene = *s.current;
    scene.Build([&] { builder(scene); });
    s.loaded.Invoke(scene);
}

void SceneManager::Reset()
{
    State().pending.reset();
    Replace(nullptr);
}

Event<Scene&>& SceneManager::SceneUnloading()
{
    return State().unloading;
}
Event<Scene&>& SceneManager::SceneLoaded()
{
    return State().loaded;
}
Event<SceneObject&>& SceneManager::ObjectDestroyed()
{
    return State().destroyed;
}

} // namespace Engine

#pragma once

#include "Engine/Event.h"

#include <functional>
#include <string>

namespace Engine
{

class Scene;
class SceneObject;

// Scenes are registered by name with a builder that fills a fresh scene.
namespace SceneManager
{
using Builder = std::function<void(Scene& scene)>;

void RegisterScene(std::string name, Builder builder);
bool HasScene(const std::string& name);
// Replaces the current scene at the end of this frame; unknown names are logged and ignored.
void LoadScene(const std::string& name);
// The scene being played; an empty one exists before anything is loaded.
Scene& CurrentScene();

// Carries out a pending load now (the frame loop calls this in its late work).
void ApplyPendingLoad();
bool HasPendingLoad();
// Tears the current scene down and leaves an empty one; registrations stay.
void Reset();

// Raised with the old scene just before it is torn down.
Event<Scene&>& SceneUnloading();
// Raised with the new scene after it is built and awake.
Event<Scene&>& SceneLoaded();
// Raised for every object of any scene just before its memory is freed (after OnDestroy), so
// that services holding plain pointers can let go.
Event<SceneObject&>& ObjectDestroyed();
} // namespace SceneManager

} // namespace Engine

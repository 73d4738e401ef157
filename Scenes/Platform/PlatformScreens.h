/*
 * Declares the functions that fill a scene with one platform screen's objects. They share one
 * signature so that RegisterPlatformScenes can take each as a plain function pointer and call it
 * with the settings it captured.
 */
#pragma once

#include "Scenes/Platform/PlatformScenes.h"

namespace Engine
{
// A forward declaration is enough, as the builders take the scene by reference.
class Scene;
}

// One builder a platform scene.
namespace Scenes
{
void BuildSingleScene(Engine::Scene& scene, const PlatformSceneSettings& settings);
void BuildMainScene(Engine::Scene& scene, const PlatformSceneSettings& settings);
void BuildIMScene(Engine::Scene& scene, const PlatformSceneSettings& settings);
void BuildSearchUserScene(Engine::Scene& scene, const PlatformSceneSettings& settings);
void BuildSearchFriendScene(Engine::Scene& scene, const PlatformSceneSettings& settings);
void BuildFriendListScene(Engine::Scene& scene, const PlatformSceneSettings& settings);
void BuildFriendApplicationListScene(Engine::Scene& scene, const PlatformSceneSettings& settings);
void BuildLoginScene(Engine::Scene& scene, const PlatformSceneSettings& settings);
void BuildArchivesScene(Engine::Scene& scene, const PlatformSceneSettings& settings);
} // namespace Scenes

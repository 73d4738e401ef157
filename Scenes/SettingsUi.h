#pragma once

namespace Engine
{
class Scene;
class SceneObject;
} // namespace Engine

namespace Scenes
{

// The round settings button at the bottom right of the start screen and the small window of
// switches it opens above itself.
void BuildSettingsPanel(Engine::Scene& scene, Engine::SceneObject& canvas);

} // namespace Scenes

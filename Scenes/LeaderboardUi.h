#pragma once

class MyPHB;

namespace Engine
{
class Scene;
class SceneObject;
} // namespace Engine

namespace Scenes
{

// The leaderboard button on the start screen and the panel it opens over everything: a dark
// card with a title, a close button and a scrolling list of names and scores. Escape closes it.
// The panel's service address and read code are left for the caller to set.
MyPHB& BuildLeaderboard(Engine::Scene& scene, Engine::SceneObject& canvas, Engine::SceneObject& menu);

} // namespace Scenes

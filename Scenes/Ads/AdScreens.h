#pragma once

namespace Engine
{
class Scene;
class SceneObject;
} // namespace Engine

namespace Scenes
{

// The ad network stand-in's screens over everything else on the canvas: the video page, the
// banner strip at the foot and the no-video note.
void BuildAdScreens(Engine::Scene& scene, Engine::SceneObject& canvas);

} // namespace Scenes

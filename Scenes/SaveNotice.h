#pragma once

#include "Engine/Behaviour.h"

namespace Engine
{
class Scene;
class SceneObject;
namespace UI
{
class CanvasGroup;
}
} // namespace Engine

namespace Scenes
{
// Says on the screen what the save store found: this run's progress will not be kept (a
// read-only place, a disk that is full or fills up). A pill like the game's other short notices,
// over every page, for a few seconds or until tapped.
class SaveNotice : public Engine::Behaviour
{
public:
    static constexpr float SECONDS = 4.0f;
    static constexpr float FADE_SECONDS = 0.4f;

    Engine::SceneObject* pill = nullptr;
    Engine::UI::CanvasGroup* group = nullptr;

    void Update() override;
    void Hide();

private:
    float left = 0.0f;
};

// Built last on the canvas, so that it is drawn over everything else.
void BuildSaveNotice(Engine::Scene& scene, Engine::SceneObject& canvas);
} // namespace Scenes

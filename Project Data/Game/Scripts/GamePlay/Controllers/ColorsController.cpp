/*
 * Fades the tile materials between the ground colour and the skin's own colours.
 * AppearingAnimation and HideAnimation differ in the end values they hand to Blend, a sequence
 * that rewrites the path, static and invisible materials once a frame. The colours come from
 * LevelController's current skin, which must exist before any of these calls, and Awake must have
 * set instance.
 */
#include "Project Data/Game/Scripts/GamePlay/Controllers/ColorsController.h"

#include "Engine/Render/Material.h"
#include "Engine/Time.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/LevelController.h"
#include "Project Data/Game/Scripts/GamePlay/Game/EnvironmentSkinBehavior.h"

#include <algorithm>

namespace Pomora::Orevane
{

ColorsController* ColorsController::instance = nullptr;

void ColorsController::Awake()
{
    instance = this;
}

void ColorsController::OnDestroy()
{
    if (instance == this) instance = nullptr;
}

Engine::Color ColorsController::GroundColor()
{
    return LevelController::EnvironmentSkin()->GroundColor();
}

Engine::Color ColorsController::PathColor()
{
    return LevelController::EnvironmentSkin()->PathColor();
}

Engine::Color ColorsController::StaticColor()
{
    return LevelController::EnvironmentSkin()->StaticColor();
}

void ColorsController::AppearingAnimation(float time, std::function<void()> onComplete)
{
    ColorsController& self = *instance;
    const Engine::Color ground = GroundColor();
    self.invisibleCellMaterial->SetColor(ground.WithAlpha(0.0f));
    // Starts both kinds of tile in the ground colour, so the board first looks like one flat
    // surface.
    self.staticCellMaterial->SetColor(ground);
    self.pathCellMaterial->SetColor(ground);
    // Blend leaves this material alone, so it gets its lasting colour here.
    self.groundMaterial->SetColor(ground);
    self.StartSequence(
        self.Blend(time, {ground, PathColor(), ground, StaticColor(), 1.0f, 0.0f}, std::move(onComplete)));
}

void ColorsController::HideAnimation(float time)
{
    const Engine::Color ground = GroundColor();
    instance->StartSequence(
        instance->Blend(time, {PathColor(), ground, StaticColor(), ground, 0.0f, 1.0f}, {}));
}

Engine::Sequence ColorsController::Blend(float time, Ends ends, std::function<void()> onComplete)
{
    // Read once, so the hole keeps one base colour for the whole fade.
    const Engine::Color ground = GroundColor();
    // With time 0.2 and frames of 0.15 the loop draws at 0 and 0.75 of the way, then stops at 0.3.
    for (float timer = 0.0f; timer <= time;)
    {
        const float t = timer / time;
        const float c = std::clamp(t, 0.0f, 1.0f);
        pathCellMaterial->SetColor(ends.pathFrom + (ends.pathTo - ends.pathFrom) * c);
        staticCellMaterial->SetColor(ends.staticFrom + (ends.staticTo - ends.staticFrom) * c);
        invisibleCellMaterial->SetColor(ground.WithAlpha(ends.holeFrom + (ends.holeTo - ends.holeFrom) * t));
        timer += Engine::Time::DeltaTime();
        co_await Engine::NextFrame{};
    }
    // The last step usually falls short of the end, so the exact end values are written before
    // onComplete runs.
    pathCellMaterial->SetColor(ends.pathTo);
    staticCellMaterial->SetColor(ends.staticTo);
    invisibleCellMaterial->SetColor(ground.WithAlpha(ends.holeTo));
    if (onComplete) onComplete();
}

} // namespace Pomora::Orevane

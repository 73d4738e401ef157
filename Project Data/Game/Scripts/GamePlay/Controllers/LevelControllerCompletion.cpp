/*
 * Plays out the end of a solved level, from the last move to the hand-over to GameController.
 * LevelComplete closes input and starts LevelCompleteAnimation, a coroutine that turns the mines,
 * fades the board, swaps the game page for the completion page and sends the cart along the route
 * and the exit track. LightRoute runs beside it as a sequence of its own. The route is passed by
 * value throughout, as the sequences outlive the call that started them.
 */
#include "Core/Audio/AudioController.h"
#include "Core/Audio/Vibration.h"
#include "Core/Pool/Pool.h"
#include "Core/Tween/Tween.h"
#include "Core/UI/UIController.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/CellBehaviour.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/ColorsController.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/GameController.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/LevelController.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/PlayerController.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/PoolsHandler.h"
#include "Project Data/Game/Scripts/GamePlay/Game/EnvironmentSkinBehavior.h"
#include "Project Data/Game/Scripts/GamePlay/Game/PathHighlight.h"
#include "Project Data/Game/Scripts/GamePlay/Game/WorldGrid.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/PathFinder.h"
#include "Project Data/Game/Scripts/UI/UIComplete.h"
#include "Project Data/Game/Scripts/UI/UIGame.h"

namespace Pomora::Orevane
{

void LevelController::LevelComplete(Pathfinder::Path completePath)
{
    // OnCellMoved opens input just before it checks for the solve, so it has to be closed again
    // here.
    isTouchActive = false;
    levelCompleting = true;
    StartSequence(LevelCompleteAnimation(std::move(completePath)));
    Engine::SceneObject* cheer = OwnerScene().FindObject("huanhu");
    Engine::AudioSource* sound = cheer ? cheer->GetComponent<Engine::AudioSource>() : nullptr;
    if (sound)
        sound->Play();
    else
        Engine::Log::Error("[LevelController] no \"huanhu\" object with a sound source to cheer with");
}

Engine::Sequence LevelController::LevelCompleteAnimation(Pathfinder::Path completePath)
{
    CellBehaviour::emptyCell->EnableRenderer();
    OnFinalAnimation.Invoke();
    // From here the flag tells whether the route itself runs through mines, not whether the board
    // has some; the choice of ride below depends on that.
    hasMines = PathFinder::HasMines(completePath);
    if (hasMines)
    {
        // The mines turn towards the route rather than to any rail beside them.
        playerMovePath = completePath.ReversePathToPositions();
        // Reads playerMovePath to tell which rails are on the route, so the path has to be stored
        // first.
        UpdateMinesRotation(true);
    }
    co_await Engine::WaitSeconds(0.3f);

    ColorsController::HideAnimation(0.3f);
    // Started without being awaited: the lights go on while the pages change below.
    StartSequence(LightRoute(completePath.ReversePathToPositions()));
    co_await Engine::WaitSeconds(0.2f);

    Core::UIController::HidePage<Pomora::UIGame>();
    Core::UIController::ShowPage<Pomora::UIComplete>();
    if (Core::AudioController::IsVibrationEnabled())
        Core::Tween::DelayedCall(
            0.3f, [] { Core::Vibration::Vibrate(Core::AudioController::Settings().longVibration); });

    const glm::vec3 finish = GridPoint(level.finish);
    // A level solved at the first tap may still see the cart on its approach: one ride at a time.
    co_await PlayerController::instance->ApproachRide();
    if (hasMines)
    {
        // With mines the ride comes in two stretches, and the finish and the exit track belong to
        // the second.
        auto [before, after] = PathFinder::PathWithMineToPositions(completePath);
        after.push_back(finish);
        after.insert(after.end(), playerFinalPath.begin(), playerFinalPath.end());
        co_await PlayerController::MoveWithMinesSequence(std::move(before), std::move(after));
    }
    else
    {
        std::vector<glm::vec3> points = completePath.ReversePathToPositions();
        // The positions run from the start, and playerFinalPath begins one row beyond the finish,
        // so the finish goes between the two.
        points.push_back(finish);
        points.insert(points.end(), playerFinalPath.begin(), playerFinalPath.end());
        co_await PlayerController::MoveSequence(std::move(points));
    }

    OnDisableEnvironment.Invoke();
    Core::UIController::HidePage<Pomora::UIComplete>();
    co_await Engine::WaitSeconds(1.0f);

    // The track and scenery go back only now, after the ride over them and the pause.
    environmentSkin->ReturnToPoolEveryting();
    PoolsHandler::ReturnRailsToPool();
    GameController::instance->OnLevelComplete();
}

Engine::Sequence LevelController::LightRoute(std::vector<glm::vec3> route)
{
    // An empty route has to leave here, as the step below divides by its length.
    if (!pathHighlightsPool || route.empty()) co_return;
    // As long as the board's fade.
    const float step = 0.3f / static_cast<float>(route.size());
    // Six tiles give a step of 0.05 s. A mine is skipped before the wait, so it takes no time and
    // the lights finish a little sooner.
    for (const glm::vec3 point : route)
    {
        // A mine stands in for its tile, and the cart dives under it.
        if (CellAt(GridIndexOf(point)).IsMine()) continue;
        Engine::SceneObject& light = *pathHighlightsPool->GetPooledObject();
        light.SetPosition(point);
        PathHighlight& highlight = *light.GetComponent<PathHighlight>();
        // Lit in the colour the tile had before the board faded.
        highlight.TakeColour(ColorsController::PathColor());
        highlight.Highlight(true);
        co_await Engine::WaitSeconds(step);
    }
}

} // namespace Pomora::Orevane

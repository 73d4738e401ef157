/*
 * Handles play on a built board: reads swipes, slides tiles, turns the mines and looks for a
 * finished route. A swipe goes from Update through OnSwipe to Move, which changes the field at
 * once and starts the slide; OnCellMoved picks up when the slide ends. The flag isTouchActive is
 * the gate between these steps, closed while a tile slides and after a solve. An undo takes the
 * same way with the direction reversed.
 */
#include "Core/Audio/AudioController.h"
#include "Core/Audio/Vibration.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/CellBehaviour.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/GameController.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/LevelController.h"
#include "Project Data/Game/Scripts/GamePlay/Game/MineBehaviour.h"
#include "Project Data/Game/Scripts/GamePlay/Game/WorldGrid.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/PathFinder.h"
#include "Project Data/Game/Scripts/Global/Swipe.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Pomora::Orevane
{

void LevelController::Update()
{
    if (!isTouchActive) return;
    if (swipeControls->SwipeRight())
        OnSwipe({1, 0});
    else if (swipeControls->SwipeLeft())
        OnSwipe({-1, 0});
    else if (swipeControls->SwipeTop())
        OnSwipe({0, 1});
    else if (swipeControls->SwipeBottom())
        OnSwipe({0, -1});
}

void LevelController::OnSwipe(glm::ivec2 direction)
{
    if (isStart) GameController::OnTapPerformed();
    // Input is tested again although Update has done so: if the first tap reaches OnTap on a board
    // that is already solved, LevelComplete has closed it in the meantime.
    if (IsMoveAlowed(direction) && isTouchActive)
    {
        // Closed before Move, because the callback Move hands to the tile is what opens it again.
        isTouchActive = false;
        Move(direction);
        playedSwipes.push_back(direction);
    }
}

bool LevelController::CanUndo()
{
    return IsWaitingForMove() && !instance->playedSwipes.empty();
}

void LevelController::UndoLastSwipe()
{
    if (!CanUndo()) return;
    // After a swipe right into (2, 1) the gap is at (1, 1), so a swipe left brings the same tile
    // back. The undo is not recorded as a swipe itself.
    const glm::ivec2 back = -instance->playedSwipes.back();
    instance->playedSwipes.pop_back();
    instance->isTouchActive = false;
    instance->Move(back);
}

bool LevelController::IsMoveAlowed(glm::ivec2 direction) const
{
    return playgroud->IsMoveAlowed(CellBehaviour::EmptyCellPosition(), direction);
}

void LevelController::Move(glm::ivec2 direction)
{
    const glm::ivec2 empty = CellBehaviour::EmptyCellPosition();
    const glm::ivec2 from = playgroud->Move(empty, direction);
    // The field has already moved the tile, so the cell found at the old gap is the one that must
    // slide there.
    CellAt(empty).Move(direction, [this] { OnCellMoved(); });
    CellBehaviour::SetEmptyCellPosition(from);

    // Every rail tile that gained or lost a neighbour, and the moved tile last.
    const glm::ivec2 side(direction.y, direction.x);
    // Swapping the direction's components gives the axis across it. A tile going right from (1, 1)
    // to (2, 1) refreshes (3, 1) and (0, 1) along the row, then the tiles above and below both
    // places, then itself.
    for (glm::ivec2 index : {empty + direction, empty - 2 * direction, empty + side, empty - side,
                             from + side, from - side, empty})
        UpdateGraphicsForCell(index);

    Core::AudioController::PlayOneShot(Core::AudioController::Settings().swipeClip, 0.8f, 1.0f);
}

void LevelController::OnCellMoved()
{
    isTouchActive = true;
    if (hasMines) UpdateMinesRotation(false);
    if (Core::AudioController::IsVibrationEnabled())
        Core::Vibration::Vibrate(Core::AudioController::Settings().shortVibration);
    // Must come after input is opened: a solve closes it in LevelComplete, and opening it later
    // would let swipes through during the completion.
    CheckForLevelComplete();
}

void LevelController::OnTap()
{
    if (!isStart) return;
    // Cleared so that later taps do nothing; the check then completes a board whose route is
    // already joined without a swipe.
    isStart = false;
    instance->CheckForLevelComplete();
}

void LevelController::CheckForLevelComplete()
{
    Pathfinder::Path completePath;
    if (PathFinder::IsLevelCompleted(level, *playgroud, completePath)) LevelComplete(std::move(completePath));
}

void LevelController::UpdateMinesRotation(bool forFinalPath)
{
    UpdateRotationForMine(MineBehaviour::mineOneRef, forFinalPath);
    UpdateRotationForMine(MineBehaviour::mineTwoRef, forFinalPath);
}

void LevelController::UpdateRotationForMine(MineBehaviour* mine, bool forFinalPath)
{
    // A board may have one mine or none, which leaves a reference null.
    if (!mine) return;
    const glm::ivec2 at = mine->IndexPosition();
    // The entrance opens downwards at angle 0; each angle turns it towards that neighbour.
    UpdateRotationForNeigbour(*mine, at + glm::ivec2(0, -1), {0.0f, 0.0f, 0.0f}, forFinalPath) ||
        UpdateRotationForNeigbour(*mine, at + glm::ivec2(1, 0), {0.0f, 270.0f, 0.0f}, forFinalPath) ||
        UpdateRotationForNeigbour(*mine, at + glm::ivec2(-1, 0), {0.0f, 90.0f, 0.0f}, forFinalPath) ||
        UpdateRotationForNeigbour(*mine, at + glm::ivec2(0, 1), {0.0f, 180.0f, 0.0f}, forFinalPath);
}

bool LevelController::UpdateRotationForNeigbour(MineBehaviour& mine, glm::ivec2 neighbourIndex,
                                                glm::vec3 rotation, bool forFinalPath)
{
    // A false result makes the caller try the next side: below, right, left, then above. With
    // rails to the right and above, the mine turns to 270; with none beside it, it keeps its
    // rotation.
    if (!OnBoard(neighbourIndex) || CellAt(neighbourIndex).Type() != CellType::Rails) return false;
    if (forFinalPath)
    {
        const glm::vec3 point = GridPoint(neighbourIndex);
        // Points are compared by squared distance, so 1e-10 allows about 0.00001 of rounding
        // between the route's position and the grid point.
        const bool onRoute =
            std::any_of(playerMovePath.begin(), playerMovePath.end(),
                        [&](glm::vec3 p) { return glm::dot(p - point, p - point) < 1e-10f; });
        if (!onRoute) return false;
    }
    mine.UpdateRotation(rotation);
    return true;
}

} // namespace Pomora::Orevane

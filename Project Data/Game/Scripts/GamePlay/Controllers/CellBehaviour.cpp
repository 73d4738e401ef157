/*
 * Sets a tile up for its cell type and extra property, then drives its entrance, slides and final
 * animation through animator triggers. Awake caches the animator and trigger hashes those calls
 * need. Init subscribes the tile to LevelController::OnFinalAnimation, may claim the shared
 * emptyCell pointer, and reports gold bars and mines to LevelController. A slide begins in Move,
 * is closed by OnMovementComplete and ends with a snap to the grid a frame later.
 */
#include "Project Data/Game/Scripts/GamePlay/Controllers/CellBehaviour.h"

#include "Engine/Animator.h"
#include "Engine/Random.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/SceneObject.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/LevelController.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/PoolsHandler.h"
#include "Project Data/Game/Scripts/GamePlay/Game/EnvironmentSkinBehavior.h"
#include "Project Data/Game/Scripts/GamePlay/Game/GoldItemBehaviour.h"
#include "Project Data/Game/Scripts/GamePlay/Game/MineBehaviour.h"
#include "Project Data/Game/Scripts/GamePlay/Game/RailsBehaviour.h"
#include "Project Data/Game/Scripts/GamePlay/Game/WorldGrid.h"

namespace Pomora::Orevane
{

// Claimed by Init of an Empty tile; EmptyCellPosition and SetEmptyCellPosition dereference it, so
// a hole must be set up before either is called.
CellBehaviour* CellBehaviour::emptyCell = nullptr;

void CellBehaviour::Awake()
{
    transformRef = &Object();
    animator = GetComponent<Engine::Animator>();
    finalAnimationParameter = Engine::Animator::StringToHash("Final");
    moveLeftParameter = Engine::Animator::StringToHash("MoveLeft");
    moveRightParameter = Engine::Animator::StringToHash("MoveRight");
    moveUpParameter = Engine::Animator::StringToHash("MoveUp");
    moveDownParameter = Engine::Animator::StringToHash("MoveDown");
    appearParameter = Engine::Animator::StringToHash("Appear");
}

void CellBehaviour::OnDisable()
{
    LevelController::OnFinalAnimation.Remove(this, &CellBehaviour::PlayFinalAnimation);
}

void CellBehaviour::OnDestroy()
{
    // Another Empty tile may have claimed the pointer since, and its claim must stand.
    if (emptyCell == this) emptyCell = nullptr;
}

bool CellBehaviour::IsMovable() const
{
    return (type == CellType::Movable || type == CellType::Rails) && extraProperty == ExtraProperty::Normal;
}

glm::ivec2 CellBehaviour::IndexPosition() const
{
    return GridIndexOf(Object().Position());
}

glm::ivec2 CellBehaviour::EmptyCellPosition()
{
    return emptyCell->IndexPosition();
}

void CellBehaviour::SetEmptyCellPosition(glm::ivec2 position)
{
    emptyCell->Object().SetPosition(GridPoint(position));
}

void CellBehaviour::Init(CellType cellType, ExtraProperty extraProp, const Level&)
{
    LevelController::OnFinalAnimation.Add(this, &CellBehaviour::PlayFinalAnimation);
    Object().SetLocalScale(glm::vec3(1.0f));
    type = cellType;
    extraProperty = extraProp;
    // A mine setup leaves the mesh and rails switched off, so a tile initialised again needs both
    // back on.
    EnableRenderer();
    railsBehaviourRef->Object().SetActive(true);

    const glm::vec3 noRotation(0.0f);
    switch (type)
    {
    case CellType::Empty:
        railsBehaviourRef->Init(Rails::None, noRotation);
        meshRenderer->SetSharedMaterial(invisibleMaterial);
        emptyCell = this;
        break;
    case CellType::Movable:
    case CellType::Rails:
        railsBehaviourRef->Init(Rails::None, noRotation, &Object());
        meshRenderer->SetSharedMaterial(pathMaterial);
        break;
    case CellType::Static:
        railsBehaviourRef->Init(Rails::None, noRotation);
        meshRenderer->SetSharedMaterial(groundMaterial);
        if (EnvironmentSkinBehavior* skin = LevelController::EnvironmentSkin())
        {
            Engine::SceneObject& skinObject = skin->Object();
            skinObject.SetActive(true);
            skinObject.SetPosition(Object().Position());
            skinObject.SetParent(&Object(), true);
            // A random quarter turn: a draw of 3 gives 270 degrees.
            skinObject.SetLocalEulerAngles({0.0f, 90.0f * Engine::Random::Range(0, 4), 0.0f});
        }
        break;
    }

    if (extraProperty == ExtraProperty::Gold)
    {
        goldItemRef = &PoolsHandler::GetGoldItem();
        goldItemRef->Object().SetPosition(Object().Position());
        // Each gold tile adds one, so the total is right only if the count starts from zero for
        // the board.
        LevelController::SetGoldBarsAmount(LevelController::GoldBarsAmount() + 1);
    }
    else if (extraProperty == ExtraProperty::Mine)
    {
        MineBehaviour& mine = PoolsHandler::GetMine();
        mine.Object().SetPosition(Object().Position());
        mine.cellRef = this;
        LevelController::SetHasMines(true);
        // The mesh stays hidden until PlayUnderMineAnimation or the next Init, the rails until the
        // next Init.
        DisableRenderer();
        railsBehaviourRef->Object().SetActive(false);
    }
}

void CellBehaviour::PlayFinalAnimation()
{
    // A waiting entrance would otherwise fire its Appear trigger after the final one.
    StopSequence(entrance);
    animator->SetTrigger(finalAnimationParameter);
    // Plays once per Init. When the event made this call, the removal happens during its dispatch.
    LevelController::OnFinalAnimation.Remove(this, &CellBehaviour::PlayFinalAnimation);
}

void CellBehaviour::PlayUnderMineAnimation()
{
    meshRenderer->SetSharedMaterial(invisibleMaterial);
    EnableRenderer();
    PlayFinalAnimation();
}

void CellBehaviour::EnableRenderer()
{
    meshRenderer->Object().SetActive(true);
}

void CellBehaviour::DisableRenderer()
{
    meshRenderer->Object().SetActive(false);
}

int CellBehaviour::GetMoveParameter(glm::ivec2 direction) const
{
    if (direction == glm::ivec2(-1, 0)) return moveLeftParameter;
    if (direction == glm::ivec2(1, 0)) return moveRightParameter;
    if (direction == glm::ivec2(0, 1)) return moveUpParameter;
    // Anything but the three unit steps above lands here, not just (0, -1).
    return moveDownParameter;
}

void CellBehaviour::PlayEntrance(float delay)
{
    StopSequence(entrance);
    entrance = StartSequence(Enter(delay));
}

Engine::Sequence CellBehaviour::Enter(float delay)
{
    // Hidden comes before the wait, or the tile would stand in full view until its delay ran out.
    animator->Play("Hidden");
    co_await Engine::WaitSeconds(delay);
    animator->SetTrigger(appearParameter);
}

void CellBehaviour::Move(glm::ivec2 direction, std::function<void()> onComplete)
{
    StopSequence(entrance);
    animator->SetTrigger(GetMoveParameter(direction));
    // Grid y is world z: a tile at (2, 0, 3) moved by (0, 1) aims for (2, 0, 4). The target and
    // callback are held until OnMovementComplete, and another Move replaces both.
    finalPosition = Object().Position() + glm::vec3(direction.x, 0.0f, direction.y);
    onMoveCompleteAction = std::move(onComplete);
}

void CellBehaviour::OnMovementComplete()
{
    // The callback runs before the snap, so it sees the tile where the clip left it.
    if (onMoveCompleteAction) onMoveCompleteAction();
    StartSequence(SnapAfterFrame());
}

Engine::Sequence CellBehaviour::SnapAfterFrame()
{
    co_await Engine::NextFrame{};
    // Rounding the target to its grid index keeps small position errors from adding up over many
    // slides.
    Object().SetPosition(GridPoint(GridIndexOf(finalPosition)));
}

} // namespace Pomora::Orevane

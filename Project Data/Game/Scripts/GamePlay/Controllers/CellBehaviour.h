#pragma once

#include "Engine/Behaviour.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/CellType.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/ExtraProperty.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/Level.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/PlayingField.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <memory>

namespace Engine
{
class Animator;
class Material;
class MeshRenderer;
} // namespace Engine

namespace Pomora::Orevane
{

class GoldItemBehaviour;
class RailsBehaviour;

// One tile of the board; the hole is a tile too, drawn invisible.
class CellBehaviour : public Engine::Behaviour, public PlayingField::Cell
{
public:
    using ExtraProperty = Pomora::Orevane::ExtraProperty;

    // The current hole, set by Init on an Empty tile and null once that tile is destroyed; the
    // static position helpers need it set.
    static CellBehaviour* emptyCell;

    // Editor-set.
    Engine::MeshRenderer* meshRenderer = nullptr;
    RailsBehaviour* railsBehaviourRef = nullptr;
    std::shared_ptr<Engine::Material> groundMaterial;
    std::shared_ptr<Engine::Material> pathMaterial;
    std::shared_ptr<Engine::Material> invisibleMaterial;

    // Set by Init on a gold tile, so read it together with HasGoldBar.
    GoldItemBehaviour* goldItemRef = nullptr;
    Engine::Animator* animator = nullptr;
    CellType type = CellType::Empty;
    // Independent of type: a Rails tile can also carry gold, which makes it immovable.
    ExtraProperty extraProperty = ExtraProperty::Normal;
    // Hashes of the animator's trigger names, filled in by Awake; Move and PlayFinalAnimation need
    // them.
    int finalAnimationParameter = 0;
    int moveLeftParameter = 0;
    int moveRightParameter = 0;
    int moveUpParameter = 0;
    int moveDownParameter = 0;
    Engine::SceneObject* transformRef = nullptr;
    // World position where the running slide should end, before it is rounded to the grid.
    glm::vec3 finalPosition{0.0f};
    std::function<void()> onMoveCompleteAction;

    CellType Type() const override { return type; }
    bool IsMine() const override { return extraProperty == ExtraProperty::Mine; }
    bool HasGoldBar() const override { return extraProperty == ExtraProperty::Gold; }
    bool IsMovable() const;
    // The grid position under the tile, halves rounded to even.
    glm::ivec2 IndexPosition() const;
    static glm::ivec2 EmptyCellPosition();
    // Moves the hole there at once.
    static void SetEmptyCellPosition(glm::ivec2 position);

    void Init(CellType cellType, ExtraProperty extraProp, const Level& levelRef);
    void PlayFinalAnimation();
    void PlayUnderMineAnimation();
    // The tile waits small for `delay` seconds of the board's entrance, then grows into place.
    // A slide or the final animation cuts it short.
    void PlayEntrance(float delay);
    void EnableRenderer();
    void DisableRenderer();

    void Move(glm::ivec2 direction, std::function<void()> onComplete);
    int GetMoveParameter(glm::ivec2 direction) const;
    // The slide clip calls this at its end.
    void OnMovementComplete();

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Sequence SnapAfterFrame();
    Engine::Sequence Enter(float delay);

    int appearParameter = 0;
    Engine::SequenceHandle entrance;
};

} // namespace Pomora::Orevane

#pragma once

#include "Engine/Behaviour.h"
#include "Engine/Event.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/Level.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/Rails.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/Path.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/PlayingField.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace Core
{
class Pool;
}

namespace Pomora::Store
{
class ProductData;
enum class TabType;
} // namespace Pomora::Store

namespace Pomora::Orevane
{

class CellBehaviour;
class EnvironmentSkinBehavior;
class MineBehaviour;
class RailsBehaviour;
class Swipe;

// Builds the board of a level, turns swipes into tile moves, keeps the mines facing the
// track and runs the completion sequence.
class LevelController : public Engine::Behaviour, private PlayingField::CellSource
{
public:
    using CellEvent = Engine::Event<>;

    static LevelController* instance;
    static CellEvent OnFinalAnimation;
    static CellEvent OnDisableEnvironment;
    // Raised when a board has been built, before anything is played on it.
    static CellEvent OnLevelBuilt;
    // True from a load until the first tap or swipe.
    static bool isStart;

    // Editor-set.
    int rewardPerLevel = 5;
    Engine::SceneObject* topGroundTransform = nullptr;
    Engine::SceneObject* bottomGroundTransform = nullptr;
    Engine::SceneObject* rightGroundTransform = nullptr;
    Engine::SceneObject* leftGroundTransform = nullptr;

    Level level;
    std::unique_ptr<PlayingField> playgroud;
    std::vector<glm::vec3> playerMovePath;
    std::vector<glm::vec3> playerStartPath;
    std::vector<glm::vec3> playerFinalPath;
    bool isTouchActive = false;
    bool hasMines = false;
    bool levelCompleting = false;
    int goldBarsAmount = 0;
    // The swipes made on this board since it was built, the latest last: an undo takes the
    // latest back off, so at the solve they are the swipes that count.
    std::vector<glm::ivec2> playedSwipes;
    Swipe* swipeControls = nullptr;

    static EnvironmentSkinBehavior* EnvironmentSkin() { return environmentSkin; }
    static int GoldBarsAmount();
    static void SetGoldBarsAmount(int amount);
    static bool HasMines();
    static void SetHasMines(bool value);
    static int RewardPerLevel();
    // True while the board waits for the player's next move: a level built, no tile sliding,
    // not solved. The in-game buttons act only then, so nothing rebuilds a board mid-solve.
    static bool IsWaitingForMove();
    // True from the solve until the next level is built.
    static bool IsLevelCompleting();
    // Boards built since the process began: a board's number, to tell it from the next.
    static int Builds() { return builds; }
    // A swipe to take back while the board waits for the next.
    static bool CanUndo();
    // Slides the tile of the latest swipe back, as a swipe would.
    static void UndoLastSwipe();

    // Building.
    static void Load(const Level& levelToLoad);
    void LoadLevel();
    void UpdatePathCellsGraphics();
    void UpdateGraphicsForCell(glm::ivec2 index);
    void SpawnEnvironment();
    void OnLevelLoaded();
    void InitNewEnvironmentSkin(const Store::ProductData& data);
    void OnStoreProductSeleted(Store::TabType tab, Store::ProductData* product);

    // Play.
    void OnSwipe(glm::ivec2 direction);
    bool IsMoveAlowed(glm::ivec2 direction) const;
    void Move(glm::ivec2 direction);
    void OnCellMoved();
    static void OnTap();
    void CheckForLevelComplete();
    void UpdateMinesRotation(bool forFinalPath);
    void UpdateRotationForMine(MineBehaviour* mine, bool forFinalPath);
    bool UpdateRotationForNeigbour(MineBehaviour& mine, glm::ivec2 neighbourIndex, glm::vec3 rotation,
                                   bool forFinalPath);

    // Completion.
    void LevelComplete(Pathfinder::Path completePath);
    Engine::Sequence LevelCompleteAnimation(Pathfinder::Path completePath);
    // The route's tiles light up one after another from the start; the cart puts each out.
    Engine::Sequence LightRoute(std::vector<glm::vec3> route);

    // The cell object standing at a grid position now.
    CellBehaviour& CellAt(glm::ivec2 index) const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool OnBoard(glm::ivec2 index) const
    {
        return index.x >= 0 && index.x < level.size.x && index.y >= 0 && index.y < level.size.y;
    }
    PlayingField::Cell& TakeCell(glm::ivec2 position, CellType cellType, ExtraProperty extraProp,
                                 const Level& levelRef) override;
    // A jog's turn angles, for the row's own piece and the piece beside it, to the right or left.
    struct JogTurns
    {
        float rowRight, sideRight, rowLeft, sideLeft;
    };
    RailsBehaviour& PlaceTrackPiece(glm::ivec2 at, Rails shape, float angle);
    // Lays one row of approach or exit track at p; returns the column the track goes on in.
    int LayTrackRow(glm::ivec2 p, bool mayJog, const JogTurns& turns, std::vector<glm::vec3>& points);
    static const JogTurns kApproachTurns;
    static const JogTurns kExitTurns;
    void DecorateRow(int z, int skipA, int skipB);
    void Decorate(int x, int z);
    // The tiles come up in a wave from the start, where the cart will drive in.
    void EnterBoard();

    Core::Pool* pathHighlightsPool = nullptr;

    static EnvironmentSkinBehavior* environmentSkin;
    static int builds;
};

} // namespace Pomora::Orevane

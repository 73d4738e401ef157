/*
 * Sets up the controller and builds a level's board with the track and scenery round it. Load
 * resets the state kept per level and hands over to LoadLevel, which sends pooled objects back,
 * creates the PlayingField with this class as its source of cells (TakeCell), shapes the rail
 * tiles from their neighbours and lays the surroundings. SpawnEnvironment fills two paths:
 * playerStartPath goes to PlayerController during the load, while playerFinalPath waits for the
 * ride after the solve. Load works through instance, so Awake must have run first. A new
 * environment skin from the store rebuilds the current level through LoadLevel.
 */
#include "Project Data/Game/Scripts/GamePlay/Controllers/LevelController.h"

#include "Core/Pool/Pool.h"
#include "Core/Pool/PoolManager.h"
#include "Core/UI/UIController.h"
#include "Engine/Log.h"
#include "Engine/Random.h"
#include "Engine/Scene.h"
#include "Extra Components/Modules/Store/Scripts/ProductData.h"
#include "Extra Components/Modules/Store/Scripts/StoreController.h"
#include "Extra Components/Modules/Store/Scripts/TabType.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/CameraController.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/CellBehaviour.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/ColorsController.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/GameController.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/PlayerController.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/PoolsHandler.h"
#include "Project Data/Game/Scripts/GamePlay/Game/EnvironmentSkinBehavior.h"
#include "Project Data/Game/Scripts/GamePlay/Game/RailsBehaviour.h"
#include "Project Data/Game/Scripts/GamePlay/Game/WorldGrid.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/RailsTiling.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/PathFinder.h"
#include "Project Data/Game/Scripts/Global/Swipe.h"
#include "Project Data/Game/Scripts/UI/UIGame.h"

#include <algorithm>
#include <cstdlib>

namespace Pomora::Orevane
{

LevelController* LevelController::instance = nullptr;
LevelController::CellEvent LevelController::OnFinalAnimation;
LevelController::CellEvent LevelController::OnLevelBuilt;
LevelController::CellEvent LevelController::OnDisableEnvironment;
bool LevelController::isStart = false;
EnvironmentSkinBehavior* LevelController::environmentSkin = nullptr;
int LevelController::builds = 0;

namespace
{
constexpr float kGroundHeight = -0.501f;
constexpr float kJogChance = 0.3f;
constexpr float kDecorationChance = 0.6f;
// A tile a step further from the start comes up this much later, the last ones together.
constexpr float kEntranceStep = 0.035f;
constexpr float kEntranceSpread = 0.25f;
} // namespace

// The approach runs towards -z, the exit towards +z; each turn pair joins the row to the next.
const LevelController::JogTurns LevelController::kApproachTurns{0.0f, 180.0f, 270.0f, 90.0f};
// The values stand in the order rowRight, sideRight, rowLeft, sideLeft: an exit row that jogs
// right turns its own piece to 90 and the piece beside it to 270, where an approach row uses 0 and
// 180.
const LevelController::JogTurns LevelController::kExitTurns{90.0f, 270.0f, 180.0f, 0.0f};

// ---- start-up and statics ----

void LevelController::Awake()
{
    instance = this;
    PoolsHandler::Init();
    pathHighlightsPool = Core::PoolManager::GetPoolByName("PathHighlight");
    swipeControls = &Object().AddComponent<Swipe>();
    // Routes are picked with the game's seedable source, so a seeded run replays exactly.
    PathFinder::SetRandomSource([](Pathfinder::RouteCount count)
                                { return Engine::Random::WideRange(count); });
    PathFinder::SetLogSink([](const std::string& line) { Engine::Log::Error(line); });
}

void LevelController::Start()
{
    Store::StoreController::OnProductSelected.Add(this, &LevelController::OnStoreProductSeleted);
}

void LevelController::OnDestroy()
{
    Store::StoreController::OnProductSelected.Remove(this, &LevelController::OnStoreProductSeleted);
    // Cleared only while it still points here, so a controller that has since put itself there in
    // its own Awake is kept.
    if (instance == this) instance = nullptr;
    // The skin belongs to this scene; the next scene makes its own.
    environmentSkin = nullptr;
}

int LevelController::GoldBarsAmount()
{
    return instance->goldBarsAmount;
}

void LevelController::SetGoldBarsAmount(int amount)
{
    instance->goldBarsAmount = amount;
}

bool LevelController::HasMines()
{
    return instance->hasMines;
}

void LevelController::SetHasMines(bool value)
{
    instance->hasMines = value;
}

int LevelController::RewardPerLevel()
{
    return instance->rewardPerLevel;
}

bool LevelController::IsWaitingForMove()
{
    // The null test makes this false when there is no controller, so it can be asked at times when
    // the accessors above cannot.
    return instance && instance->isTouchActive;
}

bool LevelController::IsLevelCompleting()
{
    return instance && instance->levelCompleting;
}

CellBehaviour& LevelController::CellAt(glm::ivec2 index) const
{
    // The cast holds because the field gets its cells from TakeCell, which hands out CellBehaviour
    // objects. The index is not checked here, so a caller must pass one that is on the board.
    return static_cast<CellBehaviour&>(*(*playgroud)[index]);
}

// ---- building ----

void LevelController::Load(const Level& levelToLoad)
{
    LevelController& self = *instance;
    if (!environmentSkin)
        self.InitNewEnvironmentSkin(
            *Store::StoreController::GetSelectedProductData(Store::TabType::Environment));
    // Both are reset before the build because OnLevelLoaded, the last step of LoadLevel, reads
    // them to choose the tutorial panels.
    self.hasMines = false;
    self.goldBarsAmount = 0;
    self.level = levelToLoad;
    self.playedSwipes.clear();
    // Counted before the build, so a listener to OnLevelBuilt that asks Builds() already gets the
    // new board's number.
    ++builds;
    self.LoadLevel();
    self.isTouchActive = true;
    self.levelCompleting = false;
    isStart = true;
    // Raised last, when the board stands, input is open and the swipe list is empty.
    OnLevelBuilt.Invoke();
}

void LevelController::LoadLevel()
{
    playerMovePath.clear();
    environmentSkin->ReturnToPoolEveryting();
    // The old pieces go back before the new field draws its cells; done after that, this would
    // take the new board's cells away as well.
    PoolsHandler::ReturnToPoolEverything();
    if (pathHighlightsPool) pathHighlightsPool->ReturnToPoolEverything();
    // The skin object stands on a static tile; a board without one must not show it on
    // whatever tile that cell becomes.
    environmentSkin->Object().SetParent(nullptr, true);
    environmentSkin->Object().SetActive(false);

    playgroud = std::make_unique<PlayingField>(level, static_cast<PlayingField::CellSource&>(*this));
    // Has to wait for the whole field, since a rail tile's shape depends on neighbours that may be
    // created after it.
    UpdatePathCellsGraphics();
    EnterBoard();
    SpawnEnvironment();
    ColorsController::AppearingAnimation(0.2f, [] { CellBehaviour::emptyCell->DisableRenderer(); });
    OnLevelLoaded();
}

// Gives the field a pooled cell, put at its grid point before Init runs. The field gets a
// reference, and LoadLevel sends the cells back through PoolsHandler before the next board is
// made.
PlayingField::Cell& LevelController::TakeCell(glm::ivec2 position, CellType cellType, ExtraProperty extraProp,
                                              const Level& levelRef)
{
    CellBehaviour& cell = PoolsHandler::GetCell();
    cell.Object().SetPosition(GridPoint(position));
    cell.Init(cellType, extraProp, levelRef);
    return cell;
}

void LevelController::EnterBoard()
{
    for (int x = 0; x < playgroud->LengthX(); ++x)
        for (int z = 0; z < playgroud->LengthZ(); ++z)
        {
            const int steps = std::abs(x - level.start.x) + std::abs(z - level.start.y);
            // The delay grows with the steps along x and z, not the straight distance: a tile 2
            // across and 3 up from the start waits 5 * 0.035 = 0.175 s. Seven steps give 0.245 s,
            // and from eight on the cap of 0.25 s holds.
            CellAt({x, z}).PlayEntrance(std::min(kEntranceStep * static_cast<float>(steps), kEntranceSpread));
        }
}

void LevelController::UpdatePathCellsGraphics()
{
    for (int x = 0; x < playgroud->LengthX(); ++x)
        for (int z = 0; z < playgroud->LengthZ(); ++z)
            if (CellAt({x, z}).Type() == CellType::Rails) UpdateGraphicsForCell({x, z});
}

void LevelController::UpdateGraphicsForCell(glm::ivec2 index)
{
    // Indices off the board are dropped here, so Move can pass the neighbours of an edge tile
    // without checking them.
    if (!OnBoard(index) || CellAt(index).Type() != CellType::Rails) return;
    // The neighbours are read from the cells as they stand now, not from the level as loaded, so
    // tiles already moved count where they are.
    const RailsTile tile = TileForArms(
        ArmsAt(level, index, [this](glm::ivec2 at) { return CellAt(at).Type() == CellType::Rails; }));
    CellAt(index).railsBehaviourRef->Init(tile.shape, {0.0f, static_cast<float>(tile.angle), 0.0f});
}

RailsBehaviour& LevelController::PlaceTrackPiece(glm::ivec2 at, Rails shape, float angle)
{
    RailsBehaviour& piece = PoolsHandler::GetRails();
    piece.Object().SetPosition(GridPoint(at));
    return piece.Init(shape, {0.0f, angle, 0.0f}, nullptr);
}

int LevelController::LayTrackRow(glm::ivec2 p, bool mayJog, const JogTurns& turns,
                                 std::vector<glm::vec3>& points)
{
    // Laid straight at first; a jog below turns this same piece into a corner, so the row does not
    // take a second piece for this column.
    RailsBehaviour& piece = PlaceTrackPiece(p, Rails::Straight, 0.0f);
    points.push_back(GridPoint(p));
    int column = p.x;
    // The random value is drawn before mayJog is looked at, so the first approach row uses a draw
    // as well. Swapping the two tests would change what a given seed lays from there on.
    if (Engine::Random::Value() < kJogChance && mayJog)
    {
        const bool right = Engine::Random::Range(0, 2) == 1;
        column = p.x + (right ? 1 : -1);
        piece.Init(Rails::Turn, {0.0f, right ? turns.rowRight : turns.rowLeft, 0.0f});
        PlaceTrackPiece({column, p.y}, Rails::Turn, right ? turns.sideRight : turns.sideLeft);
        // A row at (2, -3) that jogs right adds (2, -3) and then (3, -3), and returns 3, so the
        // next row starts in the column where this one ended.
        points.push_back(GridPoint({column, p.y}));
    }
    // Without a jog both columns are the same and one tile is kept clear; with one, both corner
    // tiles are.
    DecorateRow(p.y, p.x, column);
    return column;
}

void LevelController::Decorate(int x, int z)
{
    if (Engine::Random::Value() >= kDecorationChance) return;
    Engine::SceneObject& decoration = environmentSkin->GetEnvironmentObject();
    decoration.SetParent(nullptr, true);
    decoration.SetPosition(GridPoint({x, z}));
    // Whole quarter turns keep the decoration square to the grid.
    decoration.SetLocalEulerAngles({0.0f, 90.0f * Engine::Random::Range(0, 4), 0.0f});
}

void LevelController::DecorateRow(int z, int skipA, int skipB)
{
    // Three columns beyond the board on either side: a board 5 wide runs from -3 to 7, its own
    // columns being 0 to 4.
    for (int x = -3; x <= level.size.x + 2; ++x)
        if (x != skipA && x != skipB) Decorate(x, z);
}

void LevelController::SpawnEnvironment()
{
    const glm::ivec2 size = level.size;
    const int longer = std::max(size.x, size.y);
    const int top = longer + 3;
    const int bottom = std::max(longer, 4);
    const float sx = static_cast<float>(size.x);
    const float sy = static_cast<float>(size.y);
    const float t = static_cast<float>(top);
    const float b = static_cast<float>(bottom);
    // LayTrackRow only appends, so points left from the last board would otherwise stay in front
    // of the new ones.
    playerStartPath.clear();
    playerFinalPath.clear();

    const auto slab = [](Engine::SceneObject* ground, glm::vec3 scale, glm::vec3 centre)
    {
        ground->SetLocalScale(scale);
        ground->SetPosition(centre);
    };
    // The half tile comes from tiles being centred on whole coordinates. On a board 5 wide and 4
    // deep, top is 8 and bottom is 5: this slab is centred at z 7.5 and covers 3.5 to 11.5, which
    // is rows 4 to 11.
    slab(topGroundTransform, {sx, 1.0f, t}, {sx / 2 - 0.5f, kGroundHeight, sy - 0.5f + t / 2});
    slab(bottomGroundTransform, {sx, 1.0f, b}, {sx / 2 - 0.5f, kGroundHeight, -b / 2 - 0.5f});
    // For the same 5 by 4 board the side slabs are 8 + 5 + 4 = 17 long about z = 3, from -5.5 to
    // 11.5, level with the far ends of the top and bottom slabs.
    slab(rightGroundTransform, {3.0f, 1.0f, t + b + sy}, {sx + 1, kGroundHeight, sy / 2 + 1});
    slab(leftGroundTransform, {3.0f, 1.0f, t + b + sy}, {-2.0f, kGroundHeight, sy / 2 + 1});

    // The approach is laid from the start outwards and then reversed, so that the cart drives
    // it towards the board; its first row always runs straight into the start.
    for (int i = 0, column = level.start.x, z = level.start.y - 1; i < bottom; ++i, --z)
        column = LayTrackRow({column, z}, i > 0, kApproachTurns, playerStartPath);
    // The two points of a jogged row swap as well: laid as (2, -3), (3, -3), they are driven as
    // (3, -3), (2, -3), coming from the outer row in column 3.
    std::reverse(playerStartPath.begin(), playerStartPath.end());
    for (int j = 0, column = level.finish.x, z = level.finish.y + 1; j < top; ++j, ++z)
        column = LayTrackRow({column, z}, true, kExitTurns, playerFinalPath);

    // LayTrackRow has decorated the rows it laid; this fills the columns to the left and right of
    // the board's own rows.
    for (int x = -3; x <= size.x + 2; ++x)
        for (int z = 0; z < size.y; ++z)
            if (x < 0 || x >= size.x) Decorate(x, z);
}

void LevelController::OnLevelLoaded()
{
    // The middle of the tile centres: 5 columns, 0 to 4, give x = 2.
    CameraController::Init({(level.size.x - 1) / 2.0f, 0.0f, (level.size.y - 1) / 2.0f}, level.size,
                           GameController::CurrentLevelIndex() != 0);
    // Needs the approach in driving order, so SpawnEnvironment must have filled and reversed it by
    // now.
    PlayerController::Initialize(playerStartPath);
    if (UIGame* page = Core::UIController::GetPage<UIGame>())
    {
        // A jump or a reload lands on a board of its own: last board's hint must not linger.
        page->HideAllTutorials();
        if (hasMines) page->ShowMinesTutorialPanel();
        if (goldBarsAmount > 0) page->ShowGoldTutorialPanel();
    }
}

// ---- skins ----

void LevelController::InitNewEnvironmentSkin(const Store::ProductData& data)
{
    const Engine::ObjectTemplate& skinTemplate = *data.Prefab();
    // The skin in use is recognised by its object's name alone, so two skins whose templates share
    // a name would count as the same one.
    if (environmentSkin && environmentSkin->Object().Name() == skinTemplate.Name()) return;
    if (environmentSkin) Engine::Destroy(environmentSkin->Object());
    Engine::SceneObject& skinObject = OwnerScene().Instantiate(skinTemplate);
    environmentSkin = skinObject.GetComponent<EnvironmentSkinBehavior>();
    environmentSkin->Initialise();
}

void LevelController::OnStoreProductSeleted(Store::TabType tab, Store::ProductData* product)
{
    if (tab != Store::TabType::Environment) return;
    // The old skin takes its pieces back while it still exists, because InitNewEnvironmentSkin
    // destroys it when the product brings another.
    environmentSkin->ReturnToPoolEveryting();
    PoolsHandler::ReturnRailsToPool();
    InitNewEnvironmentSkin(*product);
    LoadLevel();
}

} // namespace Pomora::Orevane

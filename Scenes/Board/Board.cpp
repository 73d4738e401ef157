#include "Scenes/Board/Board.h"

#include "Core/Pool/PoolManager.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Scene.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/CameraController.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/ColorsController.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/LevelController.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/PlayerController.h"
#include "Scenes/Board/BoardTemplates.h"
#include "Scenes/Board/GroundWalls.h"
#include "Scenes/Models/BoardModels.h"

namespace Scenes
{

namespace
{

// Sized for a large board, so that a level rarely makes new copies while it is built.
void AddPools(Engine::Scene& scene, const BoardMaterials& materials)
{
    Engine::SceneObject& container = scene.CreateObject("BoardPools");
    const auto add = [&](const char* name, Engine::ObjectTemplate prefab, int size) {
        Core::PoolManager::AddPool({name, std::move(prefab), size, true, &container});
    };
    add("Cell", CellTemplate(materials), 36);
    add("RailsBehaviour", RailsTemplate(materials), 40);
    add("GoldItem", GoldItemTemplate(materials), 4);
    add("MineObject", MineTemplate(materials), 2);
    add("PathHighlight", PathHighlightTemplate(materials), 16);
}

Engine::SceneObject& AddGroundSlab(Engine::Scene& scene, Engine::SceneObject& parent, const char* name,
                                   const BoardMaterials& materials,
                                   std::string_view mesh = Models::Names::GroundSlab)
{
    Engine::SceneObject& slab = scene.CreateObject(name, &parent);
    // The slabs lie flush with the ground, so the only thing under them to shadow is the deep
    // floor: past a slab's edge that shadow drew a line through the meadow, and the floor itself
    // would fill the whole shadow map.
    slab.AddComponent<Engine::MeshRenderer>(mesh, materials.ground).SetCastShadows(false);
    return slab;
}

} // namespace

BoardRefs BuildBoard(Engine::Scene& scene)
{
    using namespace Pomora::Orevane;
    const BoardMaterials materials = BoardMaterials::Make();
    AddPools(scene, materials);

    BoardRefs refs;

    Engine::SceneObject& colours = scene.CreateObject("ColorsController");
    refs.colours = &colours.AddComponent<ColorsController>();
    refs.colours->groundMaterial = materials.ground;
    refs.colours->pathCellMaterial = materials.pathCell;
    refs.colours->staticCellMaterial = materials.staticCell;
    refs.colours->invisibleCellMaterial = materials.invisibleCell;

    Engine::SceneObject& camera = scene.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    // Looking down at the board from behind its near edge; the controller only moves it.
    camera.SetPosition({0.0f, 10.0f, -5.0f});
    camera.SetEulerAngles({58.0f, 0.0f, 0.0f});
    camera.AddComponent<Engine::Camera>().SetFieldOfView(50.0f);
    refs.camera = &camera.AddComponent<CameraController>();

    Engine::SceneObject& cart = scene.CreateObject("Cart");
    BuildCart(cart, materials);
    refs.cart = cart.GetComponent<PlayerController>();

    Engine::SceneObject& board = scene.CreateObject("LevelController");
    LevelController& level = board.AddComponent<LevelController>();
    level.rewardPerLevel = 5;
    Engine::SceneObject& ground = scene.CreateObject("Ground");
    // The top and bottom slabs lie between the side ones, which run the whole length.
    level.topGroundTransform =
        &AddGroundSlab(scene, ground, "TopGround", materials, Models::Names::GroundSlabBetween);
    level.bottomGroundTransform =
        &AddGroundSlab(scene, ground, "BottomGround", materials, Models::Names::GroundSlabBetween);
    level.rightGroundTransform = &AddGroundSlab(scene, ground, "RightGround", materials);
    level.leftGroundTransform = &AddGroundSlab(scene, ground, "LeftGround", materials);
    auto& walls = ground.AddComponent<GroundWalls>();
    walls.top = level.topGroundTransform;
    walls.bottom = level.bottomGroundTransform;
    walls.left = level.leftGroundTransform->GetComponent<Engine::MeshRenderer>();
    walls.right = level.rightGroundTransform->GetComponent<Engine::MeshRenderer>();
    // A floor well below the tiles and beyond the slabs, so the hole, the gaps between tiles and
    // the far distance show the skin's ground rather than the sky.
    Engine::SceneObject& floor = AddGroundSlab(scene, ground, "DeepGround", materials);
    floor.SetPosition({0.0f, -1.8f, 20.0f});
    floor.SetLocalScale({120.0f, 1.0f, 120.0f});
    refs.levelController = &level;
    return refs;
}

} // namespace Scenes

#include "Scenes/Board/BoardTemplates.h"

#include "Engine/Animator.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Scene.h"
#include "Engine/SceneObject.h"
#include "Engine/TriggerVolume.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/CellBehaviour.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/PlayerController.h"
#include "Project Data/Game/Scripts/GamePlay/Game/EnvironmentBehaviour.h"
#include "Project Data/Game/Scripts/GamePlay/Game/GoldItemBehaviour.h"
#include "Project Data/Game/Scripts/GamePlay/Game/MineBehaviour.h"
#include "Project Data/Game/Scripts/GamePlay/Game/PathHighlight.h"
#include "Project Data/Game/Scripts/GamePlay/Game/RailsBehaviour.h"
#include "Scenes/Board/BoardClips.h"
#include "Scenes/Models/BoardModels.h"

namespace Scenes
{

namespace
{

namespace Names = Models::Names;
using Engine::SceneObject;
using Material = std::shared_ptr<Engine::Material>;

// Serves both as the clips' target path and as the model child's name, so the two can't drift
// apart.
constexpr const char* kModel = "Model";

SceneObject& AddChild(SceneObject& parent, const std::string& name)
{
    // Uses the parent's own scene, so the template functions need nothing but their root.
    return parent.OwnerScene().CreateObject(name, &parent);
}

Engine::MeshRenderer& AddModel(SceneObject& parent, const std::string& name, std::string_view mesh,
                               const Material& material)
{
    return AddChild(parent, name).AddComponent<Engine::MeshRenderer>(mesh, material);
}

// Scenery that waits unseen in its pool, pops up when told and shrinks away at the end.
Engine::Animator& AddAppearingAnimator(SceneObject& root)
{
    auto& animator = root.AddComponent<Engine::Animator>();
    animator.AddClip(BoardClips::Hidden(kModel));
    animator.SetDefaultClip("Hidden");
    BoardClips::AddTriggered(animator, BoardClips::PopIn("Appear", kModel, 0.3f));
    // Most of the second between two boards.
    BoardClips::AddTriggered(animator, BoardClips::Sink("Hide", kModel, 0.95f));
    return animator;
}

// The four shapes of a rail piece, below `root`, which gets the piece's behaviour.
Pomora::Orevane::RailsBehaviour& BuildRails(SceneObject& root, const BoardMaterials& materials)
{
    auto& animator = root.AddComponent<Engine::Animator>();
    BoardClips::AddTriggered(animator, BoardClips::PopIn("Appear", "", 0.2f));
    BoardClips::AddTriggered(animator, BoardClips::ShrinkAway("Hide", "", 0.8f));
    auto& rails = root.AddComponent<Pomora::Orevane::RailsBehaviour>();
    const auto shape = [&](const char* name, std::string_view mesh)
    {
        Engine::MeshRenderer& model = AddModel(root, name, mesh, materials.props);
        model.Object().SetActive(false);
        return &model.Object();
    };
    rails.cross3Ref = shape("Cross3", Names::RailCross3);
    rails.cross4Ref = shape("Cross4", Names::RailCross4);
    rails.straightRef = shape("Straight", Names::RailStraight);
    rails.turnRef = shape("Turn", Names::RailTurn);
    return rails;
}

} // namespace

BoardMaterials BoardMaterials::Make()
{
    using Engine::Material;
    BoardMaterials m;
    m.ground = Material::Create("Ground");
    m.pathCell = Material::Create("PathCell");
    m.staticCell = Material::Create("StaticCell");
    m.invisibleCell =
        Material::Create("InvisibleCell", Engine::Color::Clear(), Material::RenderMode::Transparent);
    // Light on the tile rather than a slab over it: each light takes its tile's colour times this
    // warmth, and glows in that colour rather than washing it out.
    m.highlight = Material::Create("Highlight", Engine::Color(0.62f, 0.55f, 0.4f, 0.9f),
                                   Material::RenderMode::Transparent);
    m.highlight->SetEmissionTinted(true);
    m.props = Material::Create("Props");
    // A glint on the gold, the rails' steel and the cart's paint.
    m.props->SetColor(Material::SpecularProperty, Engine::Color(0.45f, 0.42f, 0.35f, 0.75f));
    return m;
}

Engine::ObjectTemplate CellTemplate(const BoardMaterials& materials)
{
    return {"Cell", [materials](SceneObject& root)
            {
                auto& animator = root.AddComponent<Engine::Animator>();
                // The whole tile celebrates, so its rails and scenery stay on it.
                BoardClips::AddTriggered(animator, BoardClips::Celebrate("Final", "Mesh"));
                // The board's entrance: each tile waits small for its turn, then grows into place.
                animator.AddClip(BoardClips::Hidden("", 0.3f));
                BoardClips::AddTriggered(animator, BoardClips::PopIn("Appear", "", 0.25f, 0.3f));
                BoardClips::AddTriggered(animator, BoardClips::Slide("MoveLeft", {-1, 0}));
                BoardClips::AddTriggered(animator, BoardClips::Slide("MoveRight", {1, 0}));
                BoardClips::AddTriggered(animator, BoardClips::Slide("MoveUp", {0, 1}));
                BoardClips::AddTriggered(animator, BoardClips::Slide("MoveDown", {0, -1}));
                auto& cell = root.AddComponent<Pomora::Orevane::CellBehaviour>();
                animator.OnEvent(BoardClips::kSlideEnd, [&cell] { cell.OnMovementComplete(); });

                cell.meshRenderer = &AddModel(root, "Mesh", Names::Tile, materials.pathCell);
                // Ground under the tile, so that the hole and the seams between tiles show the
                // floor of the board rather than the sky.
                Engine::SceneObject& base =
                    AddModel(root, "Base", Names::GroundSlab, materials.ground).Object();
                base.SetLocalScale({1.0f, 0.5f, 1.0f});
                base.SetLocalPosition({0.0f, -Models::TileHeight - 0.25f, 0.0f});
                cell.railsBehaviourRef = &BuildRails(AddChild(root, "Rails"), materials);
                cell.groundMaterial = materials.staticCell;
                cell.pathMaterial = materials.pathCell;
                cell.invisibleMaterial = materials.invisibleCell;
            }};
}

Engine::ObjectTemplate RailsTemplate(const BoardMaterials& materials)
{
    // Builds the same piece a cell carries, but on a root of its own; the returned behaviour is
    // needed just by the cell, so it is dropped here.
    return {"Rails", [materials](SceneObject& root) { BuildRails(root, materials); }};
}

Engine::ObjectTemplate GoldItemTemplate(const BoardMaterials& materials)
{
    return {"GoldItem", [materials](SceneObject& root)
            {
                auto& animator = root.AddComponent<Engine::Animator>();
                // A bar taken again stands as modelled, whatever its last pick-up left, and
                // pops up once the tiles around it have come.
                animator.AddClip(BoardClips::ArriveLate("Rest", kModel, 0.35f, 0.25f));
                animator.SetDefaultClip("Rest");
                BoardClips::AddTriggered(animator, BoardClips::Collect(kModel));
                BoardClips::AddTriggered(animator, BoardClips::Pulse("Highlight", kModel));
                root.AddComponent<Engine::TriggerVolume>().SetSphere(0.3f, {0.0f, 0.2f, 0.0f});
                root.AddComponent<Pomora::Orevane::GoldItemBehaviour>();
                AddModel(root, kModel, Names::GoldBar, materials.props);
            }};
}

Engine::ObjectTemplate MineTemplate(const BoardMaterials& materials)
{
    return {"Mine", [materials](SceneObject& root)
            {
                // Gives the mine its hidden start; its clips act on the kModel child added below.
                AddAppearingAnimator(root);
                root.AddComponent<Pomora::Orevane::MineBehaviour>();
                AddModel(root, kModel, Names::MineEntrance, materials.props);
            }};
}

Engine::ObjectTemplate PathHighlightTemplate(const BoardMaterials& materials)
{
    return {"PathHighlight", [materials](SceneObject& root)
            {
                root.SetTag("PathHighlight");
                auto& animator = root.AddComponent<Engine::Animator>();
                animator.AddClip(BoardClips::PopIn("Light", kModel, 0.2f));
                animator.SetDefaultClip("Light");
                BoardClips::AddTriggered(animator,
                                         BoardClips::Shift("ToLowPosition", kModel, glm::vec3(0.0f),
                                                           glm::vec3(0.0f, -0.04f, 0.0f), 1.0f, 1.0f, 0.2f));
                root.AddComponent<Engine::TriggerVolume>().SetBox({0.8f, 0.3f, 0.8f}, {0.0f, 0.15f, 0.0f});
                auto& highlight = root.AddComponent<Pomora::Orevane::PathHighlight>();
                highlight.renderers.push_back(
                    &AddModel(root, kModel, Names::HighlightPlate, materials.highlight));
            }};
}

Engine::ObjectTemplate DecorationTemplate(const std::string& piece,
                                          std::shared_ptr<Engine::Material> material)
{
    // Both values are copied into the function, which may run long after the arguments are gone.
    // The piece name also serves as the template's name.
    return {piece, [piece, material](SceneObject& root)
            {
                AddAppearingAnimator(root);
                root.AddComponent<Pomora::Orevane::EnvironmentBehaviour>();
                // The mesh name is built from the piece, so "Tree" would ask for
                // "Decoration/Tree".
                AddModel(root, kModel, "Decoration/" + piece, material);
            }};
}

void BuildCart(SceneObject& cart, const BoardMaterials& materials)
{
    cart.SetTag("Player");
    auto& animator = cart.AddComponent<Engine::Animator>();
    const glm::vec3 below(0.0f, -0.5f, 0.0f);
    BoardClips::AddTriggered(
        animator, BoardClips::Shift("EnterMine", kModel, glm::vec3(0.0f), below, 1.0f, 0.3f, 0.25f));
    BoardClips::AddTriggered(
        animator, BoardClips::Shift("ExitMine", kModel, below, glm::vec3(0.0f), 0.3f, 1.0f, 0.25f));
    // Between two boards it sinks away with the scenery, the gold it carries with it, and it stands
    // whole again where the next board's approach begins.
    BoardClips::AddTriggered(animator, BoardClips::Sink("Hide", kModel, 0.95f, ""));
    BoardClips::AddTriggered(animator, BoardClips::AsModelled("Appear", kModel));
    cart.AddComponent<Engine::TriggerVolume>().SetSphere(0.3f, {0.0f, 0.2f, 0.0f});
    cart.AddComponent<Pomora::Orevane::PlayerController>().movementSpeed = 6.0f;
    AddModel(cart, kModel, Names::Cart, materials.props);
}

} // namespace Scenes

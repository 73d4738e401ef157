/*
 * Builds the score list as a panel over the canvas, and the start-screen button that shows it. The
 * panel's MyPHB component is given the row template and the object its rows belong under. The grid
 * on that object stacks the rows and sets the height the scroll view works with, while
 * EmptyListNote watches the same object to switch a message on and off. The panel is switched off
 * last, once its parts are connected.
 */
#include "Scenes/LeaderboardUi.h"

#include "Engine/Behaviour.h"
#include "Engine/ObjectTemplate.h"
#include "Engine/Scene.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Mask.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Text.h"
#include "Scenes/GameUi.h"
#include "Scenes/Palette.h"
#include "Scripts/phb/MyItemScore.h"
#include "Scripts/phb/MyPHB.h"

#include <algorithm>

namespace Scenes
{
namespace
{
using namespace Palette;
using Engine::Color;

constexpr Color NIGHT = Color::Hex(0x2B2D42);
constexpr Color ROW = Color::Hex(0x3A3D5C);
constexpr Color FAINT = Color::Hex(0xB8B5CC);
constexpr glm::vec2 LIST{800.0f, 1240.0f};
constexpr glm::vec2 ROW_SIZE{LIST.x, 100.0f};
constexpr float ROW_GAP = 10.0f;

Engine::UI::Text& RowText(Engine::Scene& scene, Engine::SceneObject& row, const char* name, Ui::Place place,
                          Engine::UI::TextAnchor alignment, Color color)
{
    Engine::SceneObject& object = Ui::Rect(scene, name, row, place);
    auto& text = object.AddComponent<Engine::UI::Text>("", 48, color);
    text.SetAlignment(alignment);
    text.SetRaycastTarget(false);
    return text;
}

// Rows let drags through to the list: they are not raycast targets.
void BuildRow(Engine::SceneObject& root)
{
    Engine::Scene& scene = root.OwnerScene();
    root.SetName("LeaderboardRow");
    Engine::UI::RectTransform::Ensure(root).SetSizeDelta(ROW_SIZE);
    Ui::Panel(root, ROW, 24.0f).SetRaycastTarget(false);
    auto& item = root.AddComponent<MyItemScore>();
    item.myname = &RowText(scene, root, "Name", {{0.0f, 0.5f}, {36.0f, 0.0f}, {520.0f, 90.0f}},
                           Engine::UI::TextAnchor::MiddleLeft, Color::White());
    item.myscore = &RowText(scene, root, "Score", {{1.0f, 0.5f}, {-36.0f, 0.0f}, {220.0f, 90.0f}},
                            Engine::UI::TextAnchor::MiddleRight, GOLD);
}

// MyPHB is handed the address of this object, so it has to outlive the panel. At namespace scope
// it does; a local in BuildLeaderboard would leave a dangling pointer.
const Engine::ObjectTemplate ROW_TEMPLATE("LeaderboardRow", BuildRow);

// Shows its object only while the list has no row (nothing came, or not yet).
class EmptyListNote : public Engine::Behaviour
{
public:
    // Neither pointer owns its object, and LateUpdate uses both unchecked, so they must be set
    // right after the component is added.
    Engine::SceneObject* note = nullptr;
    Engine::SceneObject* rows = nullptr;

    void LateUpdate() override
    {
        // A destroyed row can still be among the children, so their count is not enough: three
        // children, all destroyed, still mean an empty list. With no children at all, all_of is
        // true as well, which covers the time before the first row.
        const auto& children = rows->Children();
        const bool empty =
            std::all_of(children.begin(), children.end(), [](const auto* row) { return row->IsDestroyed(); });
        if (note->ActiveSelf() != empty) note->SetActive(empty);
    }
};
} // namespace

MyPHB& BuildLeaderboard(Engine::Scene& scene, Engine::SceneObject& canvas, Engine::SceneObject& menu)
{
    Engine::UI::Button& open = Ui::Button(scene, "LeaderboardButton", menu,
                                          {{0.0f, 0.0f}, {310.0f, 200.0f}, {200.0f, 200.0f}}, BLUE, "leaderboard.open", 44);

    // Shading the whole screen, it takes every press that misses the card.
    Engine::SceneObject& panel = Ui::Stretch(scene, "Leaderboard", canvas);
    Ui::Panel(panel, SHADE, 0.0f);
    constexpr glm::vec2 size{900.0f, 1560.0f};
    Engine::SceneObject& window = Ui::Rect(scene, "Window", panel, {{0.5f, 0.5f}, {}, size});
    Engine::SceneObject& drop = Ui::Rect(scene, "Shadow", window, {{0.5f, 0.5f}, {0.0f, -18.0f}, size});
    Ui::Panel(drop, DROP, 56.0f).SetRaycastTarget(false);
    drop.GetComponent<Engine::UI::Image>()->SetSoftness(30.0f);
    Engine::SceneObject& card = Ui::Stretch(scene, "Card", window);
    Ui::Panel(card, NIGHT, 56.0f);

    Engine::SceneObject& title = Ui::Rect(scene, "Title", card, {{0.5f, 1.0f}, {0.0f, -50.0f}, {600.0f, 130.0f}});
    Ui::Label(scene, title, "leaderboard.title", 76, Color::White()).SetShadow(true);
    Engine::UI::Button& close =
        Ui::Button(scene, "LeaderboardClose", card, {{1.0f, 1.0f}, {-40.0f, -50.0f}, {120.0f, 120.0f}}, ORANGE, "×", 64);
    // The lambdas capture the scene object behind the reference, not a local, so they stay valid
    // after this function returns, for as long as the panel lives.
    close.onClick.Add(&panel, [&panel] { panel.SetActive(false); });
    open.onClick.Add(&panel, [&panel] { panel.SetActive(true); });

    Engine::SceneObject& view = Ui::Rect(scene, "List", card, {{0.5f, 1.0f}, {0.0f, -230.0f}, LIST});
    // Invisible, but it gives drags something to hit, since the rows and their texts are not
    // raycast targets.
    view.AddComponent<Engine::UI::Image>(nullptr, Color::Clear());
    view.AddComponent<Engine::UI::Mask>();
    // Kept beside the rows, not among them: under "Rows" the grid would lay it out as a cell, and
    // EmptyListNote would count it as a live row.
    Engine::SceneObject& empty = Ui::Rect(scene, "LeaderboardEmpty", view, {{0.5f, 1.0f}, {}, ROW_SIZE});
    Ui::Label(scene, empty, "leaderboard.empty", 48, FAINT).SetRaycastTarget(false);

    Engine::SceneObject& content = Ui::Rect(scene, "Rows", view, {{0.5f, 1.0f}, {}, {LIST.x, 0.0f}});
    auto& layout = content.AddComponent<Engine::UI::GridLayoutGroup>();
    layout.SetConstraint(Engine::UI::GridLayoutGroup::Constraint::FixedColumnCount);
    layout.SetConstraintCount(1);
    layout.SetCellSize(ROW_SIZE);
    layout.SetSpacing({0.0f, ROW_GAP});
    // The content starts with no height and grows with its rows. Eleven rows take 11 * 100 + 10 *
    // 10 = 1200 of the list's 1240 units; a twelfth makes 1310, and the list has something to
    // scroll.
    layout.SetFitHeight(true);
    auto& scroll = view.AddComponent<Engine::UI::ScrollRect>();
    scroll.SetContent(&Engine::UI::RectTransform::Ensure(content));

    auto& note = view.AddComponent<EmptyListNote>();
    note.note = &empty;
    note.rows = &content;

    auto& phb = panel.AddComponent<MyPHB>();
    phb.skillPrefab = &ROW_TEMPLATE;
    phb.myparent = &content;
    panel.SetActive(false);
    return phb;
}

} // namespace Scenes

/*
 * Builds the store page as a tree of UI objects and hands the page component pointers to the parts
 * it works with. BuildStorePage makes the picture sprites known first, then lays out the backdrop,
 * preview, header and bottom panel, with the helpers filling in fields of the same UIStorePage.
 * Product cells are not made along with the page: it gets a template whose builder is BuildCell.
 * StoreTemplate separately hands out the turning stages and skin models by name, from a static map
 * that keeps them alive. Widths are fixed in canvas units, while SpanHeight lets the panel and its
 * list take up the extra height of a tall screen.
 */
#include "Scenes/Store/StoreUi.h"

#include "Engine/Input.h"
#include "Engine/ObjectTemplate.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Texture.h"
#include "Engine/Scene.h"
#include "Engine/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Mask.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Scrollbar.h"
#include "Engine/UI/Text.h"
#include "Extra Components/Modules/Store/Scripts/UI/DummyStorePreview3D.h"
#include "Extra Components/Modules/Store/Scripts/UI/UIStoreItem.h"
#include "Extra Components/Modules/Store/Scripts/UI/UIStoreItemsGrid.h"
#include "Extra Components/Modules/Store/Scripts/UI/UIStorePage.h"
#include "Extra Components/Modules/Store/Scripts/UI/UIStoreTab.h"
#include "Scenes/Board/Board.h"
#include "Scenes/GameUi.h"
#include "Scenes/Palette.h"
#include "Scenes/Store/Diorama.h"
#include "Scenes/Store/StorePictures.h"

#include <glm/gtc/quaternion.hpp>

#include <map>
#include <string>

namespace Scenes
{

namespace
{

using Engine::Color;
using Ui::Place;
using namespace Palette;
namespace UI = Engine::UI;

// Canvas units of the 1080 x 1920 layout.
constexpr glm::vec2 LAYOUT{1080.0f, 1920.0f};
// Three cells and two gaps make 3 * 280 + 2 * 40 = 920 units, the width given to the grid in
// BuildGrid. Change the cell, the spacing or the column count and that width has to follow.
constexpr glm::vec2 CELL{280.0f, 280.0f};
constexpr float CELL_SPACING = 40.0f;
constexpr glm::vec2 PREVIEW{900.0f, 520.0f};
constexpr float PREVIEW_TOP = 200.0f;
// The panel's bottom is below the screen, so only its top corners are rounded to the eye; its
// top meets the preview's foot however tall the screen is.
constexpr float PANEL_REST_Y = -90.0f;
// 200 + 520 + 40 = 760 units under the top of the page. The 40 is the rim BuildPreview adds to the
// preview's height, so the two must change together.
constexpr float PANEL_TOP = PREVIEW_TOP + PREVIEW.y + 40.0f;
// 20 units wider than the 920 unit grid on either side.
constexpr float VIEWPORT_WIDTH = 960.0f;
constexpr float VIEWPORT_TOP = 180.0f;
// Over the coins-for-ads button, which sits over the banner.
constexpr float COINS_FOR_ADS_Y = 210.0f;
// The button is 150 high, so it ends at 360 over the panel's foot and the list starts at 390, 30
// units clear of it.
constexpr float VIEWPORT_FOOT = COINS_FOR_ADS_Y + 180.0f;
// Far from the board, where no board camera looks.
constexpr glm::vec3 STAGE_POSITION{1000.0f, 0.0f, 0.0f};

// Runs from `top` under the parent's top to `foot` over its foot, so a taller screen gives the
// room to what lies between.
void SpanHeight(Engine::SceneObject& object, float top, float foot)
{
    // With the anchors on the parent's bottom and top edges, the size delta is what the height
    // differs by from the parent's, and the pivot at the foot makes the position the gap below.
    // For the store panel, top 760 and foot -90 give a delta of -670: on a 1920 high page it is
    // 1250 high and runs from -90 to 1160, which is 760 under the top. The horizontal values are
    // read back and kept, so callers may pass a height of 0 to Ui::Rect.
    auto& rect = UI::RectTransform::Ensure(object);
    rect.SetAnchors({rect.AnchorMin().x, 0.0f}, {rect.AnchorMax().x, 1.0f});
    rect.SetPivot({rect.Pivot().x, 0.0f});
    rect.SetSizeDelta({rect.SizeDelta().x, -(top + foot)});
    rect.SetAnchoredPosition({rect.AnchoredPosition().x, foot});
}

// An image that lets presses through to whatever lies behind it. Without a sprite it is a slot to
// be filled in later.
UI::Image& Picture(Engine::SceneObject& object, std::shared_ptr<const Engine::Sprite> sprite = nullptr)
{
    auto& image = object.AddComponent<UI::Image>(std::move(sprite));
    image.SetRaycastTarget(false);
    return image;
}

// One product cell: frame, background, picture and the price badge at its foot.
void BuildCell(Engine::SceneObject& root)
{
    // Runs as the builder of the StoreItem template, so the root belongs to the object being made
    // and the cell must be complete when this returns. The badge and the note are placed from the
    // cell's foot, the other parts from its middle.
    Engine::Scene& scene = root.OwnerScene();
    UI::RectTransform::Ensure(root).SetSizeDelta(CELL);
    // Invisible, but it stays a raycast target while the panels and pictures over it give theirs
    // up, so a press anywhere on the cell lands on the root, where the button is.
    root.AddComponent<UI::Image>(nullptr, Color::Clear());
    auto& item = root.AddComponent<Pomora::Store::UIStoreItem>();
    item.button = &root.AddComponent<UI::Button>();
    item.button->onClick.Add(&item, &Pomora::Store::UIStoreItem::OnButtonClicked);

    // Everything stays inside the cell, so the scroll view's edge never cuts a frame or badge.
    Engine::SceneObject& frame = Ui::Rect(scene, "Selection", root, {{0.5f, 0.5f}, {}, CELL});
    // The frame is as large as the cell and the mask over it 24 units smaller, so 12 units of
    // orange show on every side of a selected product.
    item.selectionOutlineImage = &Ui::Panel(frame, ORANGE, 46.0f);
    item.selectionOutlineImage->SetRaycastTarget(false);
    Engine::SceneObject& mask = Ui::Rect(scene, "Mask", root, {{0.5f, 0.5f}, {}, CELL - 24.0f});
    item.productMaskImage = &Ui::Panel(mask, CARD, 36.0f);
    item.productMaskImage->SetRaycastTarget(false);
    // Raised by 16 to make room for the badge: 240 units high, the picture covers 36 to 276 of the
    // cell's 280.
    Engine::SceneObject& picture =
        Ui::Rect(scene, "Picture", root, {{0.5f, 0.5f}, {0.0f, 16.0f}, CELL - 40.0f});
    item.productImage = &Picture(picture);

    // Covers 4 to 80 units over the cell's foot. The outline is 210 x 76 and the background 198 x
    // 64, which leaves a rim of 6 units.
    Engine::SceneObject& badge = Ui::Rect(scene, "Cost", root, {{0.5f, 0.0f}, {0.0f, 4.0f}, {210.0f, 76.0f}});
    item.costOutline = &Ui::Panel(badge, INK, 38.0f);
    item.costOutline->SetRaycastTarget(false);
    Engine::SceneObject& back = Ui::Rect(scene, "Back", badge, {{0.5f, 0.5f}, {}, {198.0f, 64.0f}});
    item.costBackground = &Ui::Panel(back, CARD, 32.0f);
    item.costBackground->SetRaycastTarget(false);
    Engine::SceneObject& icon = Ui::Rect(scene, "Icon", badge, {{0.0f, 0.5f}, {14.0f, 0.0f}, {54.0f, 54.0f}});
    item.currencyImage = &Picture(icon);
    // Right-aligned, so that a longer price grows towards the currency icon and its end stays 18
    // units from the badge's edge.
    item.costText = &Ui::Caption(scene, badge, {{1.0f, 0.5f}, {-18.0f, 0.0f}, {130.0f, 64.0f}}, "", 44, INK,
                                 UI::TextAnchor::MiddleRight);
    item.adsIcon = StorePictures::ADS_ICON;
    item.inGamePurchaseTypeBackColor = Color::Hex(0xFFF1D0);
    item.rewardedPurchaseTypeBackColor = Color::Hex(0xDCD3F7);
    item.availableCostColor = INK;
    item.notAvailableCostColor = Color::Hex(0xE74C3C);
    // Presses the button refuses arrive through an event of their own, so the item can answer them
    // apart from an accepted click.
    item.button->onRefusedClick.Add(&item, &Pomora::Store::UIStoreItem::OnRefusedClicked);
    // Starts at 86, just over the badge's top at 80, so a note never hides the price.
    Engine::SceneObject& note = Ui::Rect(scene, "Note", root, {{0.5f, 0.0f}, {0.0f, 86.0f}, {240.0f, 64.0f}});
    Ui::Panel(note, SHADE, 32.0f).SetRaycastTarget(false);
    item.notePanel = &note;
    item.noteText = &Ui::Caption(scene, note, {{0.5f, 0.5f}, {}, {240.0f, 64.0f}}, "", 40, Color::White());
}

Pomora::Store::UIStoreTab& BuildTab(Engine::Scene& scene, Engine::SceneObject& row, int index)
{
    // Centres three tabs on the row: indices 0, 1 and 2 give -330, 0 and 330. Tabs of 310 units
    // leave gaps of 20 and take up 970 of the row's 1000. Another number of tabs would need a
    // different middle index than 1.
    const float x = (static_cast<float>(index) - 1.0f) * 330.0f;
    Engine::SceneObject& object =
        Ui::Rect(scene, "Tab" + std::to_string(index), row, {{0.5f, 0.5f}, {x, 0.0f}, {310.0f, 110.0f}});
    auto& tab = object.AddComponent<Pomora::Store::UIStoreTab>();
    tab.backImage = &Ui::Panel(object, CARD, 55.0f);
    tab.button = &object.AddComponent<UI::Button>();
    tab.button->onClick.Add(&tab, &Pomora::Store::UIStoreTab::OnButtonClick);
    // Two marks for the two states of a tab: a faint dark sheet over the whole of it when
    // unselected, and an orange bar near its foot when selected. Both are made here, and the tab
    // component holds them to switch between.
    Engine::SceneObject& shade = Ui::Stretch(scene, "Unselected", object);
    tab.disabledMask = &Ui::Panel(shade, Color::Hex(0x1E1B2E, 0.18f), 55.0f);
    tab.disabledMask->SetRaycastTarget(false);
    Engine::SceneObject& bar =
        Ui::Rect(scene, "Selected", object, {{0.5f, 0.0f}, {0.0f, 10.0f}, {140.0f, 12.0f}});
    tab.enabledMask = &Ui::Panel(bar, ORANGE, 6.0f);
    tab.enabledMask->SetRaycastTarget(false);
    tab.text = &Ui::Caption(scene, object, {{0.5f, 0.5f}, {0.0f, 4.0f}, {300.0f, 100.0f}}, "", 52, INK);
    return tab;
}

void BuildPreview(Engine::Scene& scene, Engine::SceneObject& page, Pomora::Store::UIStorePage& store)
{
    // The outer card is 40 units larger than the preview both ways, which gives a rim of 20. The
    // canvas group sits on this outermost object, so it governs the rim, the background and both
    // kinds of preview together.
    Engine::SceneObject& preview =
        Ui::Rect(scene, "Preview", page, {{0.5f, 1.0f}, {0.0f, -PREVIEW_TOP}, PREVIEW + 40.0f});
    store.previewCanvasGroup = &preview.AddComponent<UI::CanvasGroup>();
    Ui::Panel(preview, CARD, 50.0f).SetRaycastTarget(false);
    Engine::SceneObject& background = Ui::Rect(scene, "Background", preview, {{0.5f, 0.5f}, {}, PREVIEW});
    store.backgroundImage = &Ui::Panel(background, CARD, 36.0f);
    store.backgroundImage->SetRaycastTarget(false);
    // A square with the preview's height, 520 x 520, for products shown as a flat picture. The
    // stage below takes the full 900 x 520, the shape its camera is set up for in StageTemplate.
    Engine::SceneObject& picture =
        Ui::Rect(scene, "Picture", preview, {{0.5f, 0.5f}, {}, {PREVIEW.y, PREVIEW.y}});
    store.previewImage = &Picture(picture);
    Engine::SceneObject& stage = Ui::Rect(scene, "Stage", preview, {{0.5f, 0.5f}, {}, PREVIEW});
    store.previewRawImage = &stage.AddComponent<UI::RawImage>();
    store.previewRawImage->SetRaycastTarget(false);
}

void BuildGrid(Engine::Scene& scene, Engine::SceneObject& panel, Pomora::Store::UIStorePage& store)
{
    Engine::SceneObject& view =
        Ui::Rect(scene, "Products", panel, {{0.5f, 1.0f}, {}, {VIEWPORT_WIDTH, 0.0f}});
    // Fills in the height left at 0 above. In a panel 1250 high this gives 1250 - 180 - 390 = 680
    // units of visible list.
    SpanHeight(view, VIEWPORT_TOP, VIEWPORT_FOOT);
    // Clear, yet left a raycast target, so a drag that begins in a gap between cells still has
    // something to land on in the scroll view.
    view.AddComponent<UI::Image>(nullptr, Color::Clear());
    view.AddComponent<UI::Mask>();
    auto& scroll = view.AddComponent<UI::ScrollRect>();
    store.productsScroll = &scroll;
    store.scrollView = &scroll;

    // Hangs from the top of the view, so more rows extend it downwards. It starts one row high,
    // and the offset of 30 keeps the first row off the view's upper edge.
    Engine::SceneObject& grid =
        Ui::Rect(scene, "Grid", view, {{0.5f, 1.0f}, {0.0f, -30.0f}, {920.0f, CELL.y}});
    auto& layout = grid.AddComponent<UI::GridLayoutGroup>();
    layout.SetCellSize(CELL);
    layout.SetSpacing({CELL_SPACING, CELL_SPACING});
    layout.SetConstraint(UI::GridLayoutGroup::Constraint::FixedColumnCount);
    layout.SetConstraintCount(3);
    auto& cells = grid.AddComponent<Pomora::Store::UIStoreItemsGrid>();
    cells.gridLayourGroup = &layout;
    store.storeGrid = &cells;
    scroll.SetContent(&UI::RectTransform::Ensure(grid));

    // A child of the panel and not of the view, so the mask does not cut it and it does not scroll
    // along. It stands in the margin right of the list and is 20 units shorter at either end.
    Engine::SceneObject& bar =
        Ui::Rect(scene, "Scrollbar", panel, {{1.0f, 1.0f}, {-14.0f, 0.0f}, {10.0f, 0.0f}});
    SpanHeight(bar, VIEWPORT_TOP + 20.0f, VIEWPORT_FOOT + 20.0f);
    Ui::Panel(bar, Color::Hex(0x3D3A4B, 0.15f), 5.0f).SetRaycastTarget(false);
    store.scrollbarVertical = &bar;
    Engine::SceneObject& handle = Ui::Stretch(scene, "Handle", bar);
    Ui::Panel(handle, Color::Hex(0x3D3A4B, 0.45f), 5.0f).SetRaycastTarget(false);
    auto& scrollbar = bar.AddComponent<UI::Scrollbar>();
    scrollbar.scrollRect = &scroll;
    scrollbar.handle = &UI::RectTransform::Ensure(handle);
    // Lies over the lowest 36 units of the view in the panel's own colour. It too belongs to the
    // panel, so it stays put while the cells move under it.
    Engine::SceneObject& fade =
        Ui::Rect(scene, "ScrollFade", panel, {{0.5f, 0.0f}, {0.0f, VIEWPORT_FOOT}, {VIEWPORT_WIDTH, 36.0f}});
    store.scrollFadeImage = &Ui::Panel(fade, CARD, 0.0f);
    store.scrollFadeImage->SetRaycastTarget(false);
}

void BuildCoinsForAds(Engine::Scene& scene, Engine::SceneObject& panel, Pomora::Store::UIStorePage& store)
{
    store.coinsForAdsButton =
        &Ui::Button(scene, "CoinsForAds", panel, {{0.5f, 0.0f}, {0.0f, COINS_FOR_ADS_Y}, {440.0f, 150.0f}},
                    GREEN, "", 10);
    // The button is made without a caption because its content is three parts side by side. Across
    // its 440 units the video icon takes 34 to 130, the text 150 to 310 and the coin 312 to 400,
    // so widening one means moving its neighbours.
    Engine::SceneObject& button = store.coinsForAdsButton->Object();
    Engine::SceneObject& video =
        Ui::Rect(scene, "Video", button, {{0.0f, 0.5f}, {34.0f, 0.0f}, {96.0f, 96.0f}});
    Picture(video, Engine::SpriteRegistry::Find(StorePictures::ADS_ICON));
    store.coinsForAdsText =
        &Ui::Caption(scene, button, {{0.5f, 0.5f}, {10.0f, 0.0f}, {160.0f, 150.0f}}, "", 48, Color::White());
    store.coinsForAdsText->SetShadow(true);
    Engine::SceneObject& coin =
        Ui::Rect(scene, "Coin", button, {{1.0f, 0.5f}, {-40.0f, 0.0f}, {88.0f, 88.0f}});
    store.coinsForAdsCurrencyImage = &Picture(coin);
}

// The turning stage: a camera sized for the preview picture looking down at a turntable.
template <class Stage> Engine::ObjectTemplate StageTemplate(const char* name)
{
    return {name, [](Engine::SceneObject& root)
            {
                // The same builder serves both stage types, so a Stage must have the
                // spawnPosition, turnSpeed, prefabParent and previewCamera fields set here. The
                // turntable and the camera are children of the root and share its lifetime.
                auto& stage = root.AddComponent<Stage>();
                stage.spawnPosition = STAGE_POSITION;
                stage.turnSpeed = 24.0f;
                Engine::SceneObject& turntable = root.OwnerScene().CreateObject("Turntable", &root);
                stage.prefabParent = &turntable;
                Engine::SceneObject& eye = root.OwnerScene().CreateObject("Camera", &root);
                const glm::vec3 from(0.0f, 5.6f, -7.4f), target(0.0f, -0.3f, 0.0f);
                eye.SetLocalPosition(from);
                // The line of sight drops 5.9 units over 7.4 of depth, so the camera looks down at
                // about 39 degrees. The left-handed variant is needed because the camera sits at
                // negative z and looks towards positive z.
                eye.SetLocalRotation(
                    glm::quatLookAtLH(glm::normalize(target - from), glm::vec3(0.0f, 1.0f, 0.0f)));
                auto& camera = eye.AddComponent<Engine::Camera>();
                camera.SetFieldOfView(28.0f);
                camera.SetBackgroundColor(Color::Hex(0xF6E7C8));
                // The picture's share of the screen, so the stage is drawn at the picture's shape.
                const glm::vec2 screen(Engine::Screen::Width(), Engine::Screen::Height());
                // Converts the preview's size from canvas units to pixels and then to a share of
                // the screen. With a factor of 1 on a 1080 x 1920 screen that is 900 / 1080 = 0.83
                // by 520 / 1920 = 0.27. The lower bound of 1 avoids dividing by zero while the
                // screen has no size. It is worked out once, when the stage is made.
                camera.SetViewportSize(PREVIEW * Engine::UI::Canvas::ExpandFactor(LAYOUT) /
                                       glm::max(screen, 1.0f));
                stage.previewCamera = &camera;
            }};
}

} // namespace

const Engine::ObjectTemplate* StoreTemplate(std::string_view name)
{
    // Callers keep pointers into this map. Its entries stay where they are when others are added,
    // so a pointer handed out earlier remains good. The transparent comparison lets a string_view
    // be looked up without building a string.
    static std::map<std::string, Engine::ObjectTemplate, std::less<>> made{
        {"StorePreviewStage", StageTemplate<Pomora::Store::StorePreview3D>("StorePreviewStage")},
        {"DummyStorePreviewStage",
         StageTemplate<Pomora::Store::DummyStorePreview3D>("DummyStorePreviewStage")}};
    if (auto found = made.find(name); found != made.end()) return &found->second;
    constexpr std::string_view prefix = "Diorama/";
    if (!name.starts_with(prefix)) return nullptr;
    // What follows the prefix is the skin's name: "Diorama/Abc" asks for "Abc". An unknown skin is
    // not remembered, so the same name can succeed once that skin is loaded.
    const SkinLook* skin = FindSkinLook(std::string(name.substr(prefix.size())));
    if (!skin) return nullptr;
    // Reached once for a name, as later requests are answered by the lookup above. The model
    // therefore keeps the look the skin had when it was first asked for.
    return &made.insert_or_assign(std::string(name), DioramaTemplate(*skin)).first->second;
}

Pomora::Store::UIStorePage& BuildStorePage(Engine::Scene& scene, Engine::SceneObject& ui)
{
    // Has to come first: BuildCoinsForAds looks up the video icon in the sprite registry while the
    // page is being built.
    StorePictures::Register(LoadedSkins());
    Engine::SceneObject& page = Ui::Stretch(scene, "UIStorePage", ui);
    auto& store = page.AddComponent<Pomora::Store::UIStorePage>();
    // Static because the page stores its address and makes cells from it after this function has
    // returned.
    static const Engine::ObjectTemplate cell("StoreItem", BuildCell);
    store.storeItemPrefab = &cell;

    // Catches every press the store does not take, so nothing reaches the board beneath.
    Ui::Panel(Ui::Stretch(scene, "Backdrop", page), Color::Hex(0x1E1B2E, 0.55f), 0.0f);
    BuildPreview(scene, page, store);

    store.closeButton = &Ui::Button(scene, "CloseButton", page,
                                    {{0.0f, 1.0f}, {40.0f, -60.0f}, {220.0f, 110.0f}}, BLUE, "store.close", 48);
    Engine::SceneObject& coins =
        Ui::Rect(scene, "CoinsPanel", page, {{1.0f, 1.0f}, {-40.0f, -60.0f}, {320.0f, 110.0f}});
    store.coinsText = &Ui::CoinPill(scene, coins, "0");
    store.coinsPanel = &UI::RectTransform::Ensure(coins);
    // Depends on the child that CoinPill creates under this name, so it must follow that call and
    // the name must match.
    store.coinsPanelCurrencyImage = coins.Find("CoinIcon")->GetComponent<UI::Image>();

    // The height of 0 is replaced by SpanHeight on the next line. The page gets the panel's
    // rectangle as the part to animate, and everything added to the panel below moves with it.
    Engine::SceneObject& panel = Ui::Rect(scene, "StorePanel", page, {{0.5f, 0.0f}, {}, {1080.0f, 0.0f}});
    SpanHeight(panel, PANEL_TOP, PANEL_REST_Y);
    store.storeAnimatedPanelRect = &UI::RectTransform::Ensure(panel);
    store.storePanelBackground = &Ui::Panel(panel, CARD, 60.0f);
    Engine::SceneObject& row =
        Ui::Rect(scene, "Tabs", panel, {{0.5f, 1.0f}, {0.0f, -40.0f}, {1000.0f, 110.0f}});
    // The order in the vector is the order on screen, left to right, and BuildTab's spacing counts
    // on exactly three.
    for (int i = 0; i < 3; ++i)
        store.tabs.push_back(&BuildTab(scene, row, i));
    BuildGrid(scene, panel, store);
    BuildCoinsForAds(scene, panel, store);
    return store;
}

} // namespace Scenes

/*
 * Boots the game scene with a small store catalogue, drives it by clicks at screen positions and
 * checks what the player would see in the rendered frames. SetUp points storage at a temporary
 * folder, writes the catalogue and registers the scene before booting it; TearDown takes the
 * global services down again. The tests step the host after each click, then use Shoot to draw,
 * save a PNG and return the pixels. Since exact pictures would be brittle, the checks count
 * distinct or matching colours inside the rectangles of live interface components, and read coins
 * and visibility from the game state.
 */
#include "OffscreenFixture.h"

#include "Core/Currencies/CurrenciesController.h"
#include "Core/Save/SaveController.h"
#include "Core/UI/UIController.h"
#include "Engine/Headless/HeadlessHost.h"
#include "Engine/SceneManager.h"
#include "Engine/Storage/Storage.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Extra Components/Modules/Store/Scripts/UI/UIStoreItem.h"
#include "Extra Components/Modules/Store/Scripts/UI/UIStoreItemsGrid.h"
#include "Extra Components/Modules/Store/Scripts/UI/UIStorePage.h"
#include "Project Data/Game/Scripts/UI/UIGame.h"
#include "Project Data/Game/Scripts/UI/UIMainMenu.h"
#include "Scenes/GameScene.h"
#include "Scenes/Models/BoardModels.h"
#include "Scripts/AdNetwork.h"
#include "Scripts/AdNetworkScreen.h"
#include "Tests/Support/TempFolder.h"

#include <fstream>

using namespace Engine;
using Pomora::Store::UIStoreItem;
using Pomora::Store::UIStorePage;

namespace
{

// Six cells on one screen: the selected free skin, two within 120 coins, two beyond, a placeholder.
const char* SIX =
    R"({"coinsForAdsAmount": 30, "tabs": [{"uniqueId": "env", "name": "场景", "type": "Environment",
    "previewType": "Preview_3D", "previewPrefab": "StorePreviewStage",
    "backgroundColor": "#F6E7C8", "productBackgroundColor": "#FFF8EA"}], "products": [)"
    R"({"uniqueId": "meadow", "id": 0, "tabId": 0, "name": "Meadow", "openedSprite": "Picture/Skin_Meadow", "lockedSprite": "Picture/Skin_Meadow/Locked", "prefab": "Skin_Meadow", "previewPrefab": "Diorama/Skin_Meadow", "purchaseType": "InGameCurrency", "currency": "Coins", "cost": 0},)"
    R"({"uniqueId": "desert", "id": 1, "tabId": 0, "name": "Desert", "openedSprite": "Picture/Skin_Desert", "lockedSprite": "Picture/Skin_Desert/Locked", "prefab": "Skin_Desert", "previewPrefab": "Diorama/Skin_Desert", "purchaseType": "InGameCurrency", "currency": "Coins", "cost": 50},)"
    R"({"uniqueId": "snow", "id": 2, "tabId": 0, "name": "Snow", "openedSprite": "Picture/Skin_Snow", "lockedSprite": "Picture/Skin_Snow/Locked", "prefab": "Skin_Snow", "previewPrefab": "Diorama/Skin_Snow", "purchaseType": "InGameCurrency", "currency": "Coins", "cost": 100},)"
    R"({"uniqueId": "volcano", "id": 3, "tabId": 0, "name": "Volcano", "openedSprite": "Picture/Skin_Volcano", "lockedSprite": "Picture/Skin_Volcano/Locked", "prefab": "Skin_Volcano", "previewPrefab": "Diorama/Skin_Volcano", "purchaseType": "InGameCurrency", "currency": "Coins", "cost": 250},)"
    R"({"uniqueId": "crystal", "id": 4, "tabId": 0, "name": "Crystal", "openedSprite": "Picture/Skin_Crystal", "lockedSprite": "Picture/Skin_Crystal/Locked", "prefab": "Skin_Crystal", "previewPrefab": "Diorama/Skin_Crystal", "purchaseType": "InGameCurrency", "currency": "Coins", "cost": 800},)"
    R"({"uniqueId": "soon", "id": 5, "tabId": 0, "name": "Soon", "isDummy": true, "openedSprite": "Picture/Placeholder", "lockedSprite": "Picture/Placeholder", "purchaseType": "InGameCurrency", "currency": "Coins", "cost": 999}]})";

class StoreScreenshotTest : public ::testing::Test
{
protected:
    // Storage is redirected before anything boots, so the game loads and saves in this test's own
    // folder. If a fatal check fails here, the test body is skipped but TearDown still runs.
    void SetUp() override
    {
        Storage::SetFolder(saves.Path());
        // The ad network is a single shared instance, so state from an earlier test has to be
        // cleared before the scene starts using it.
        AdNetwork::Instance().Reset();
        Scenes::Models::RegisterModels();
        const auto catalogue = saves.Path() / "catalogue.json";
        // The stream is a temporary destroyed at the end of this statement, so the file is flushed
        // and closed before the scene is given its path.
        std::ofstream(catalogue) << SIX;
        Scenes::RegisterGameScene(
            {std::filesystem::path(RAIL_SOURCE_DIR) / "Tests/Game/Levels/three_levels.json", catalogue, {}});
        ASSERT_TRUE(host.Boot("GameScene"));
        host.StepSeconds(1.0f);
    }
    // Runs while the members are still alive. The scene goes first, then the save controller, and
    // storage is closed last, before the temporary folder is destroyed.
    void TearDown() override
    {
        SceneManager::Reset();
        Core::SaveController::Shutdown();
        Storage::Close();
    }

    void Press(const UI::Button& button)
    {
        // Clicks the middle of the button's rectangle instead of calling its handler, so the press
        // goes through the host's input. The step afterwards gives the game a frame to act on it.
        host.Click(UI::RectTransform::Ensure(button.Object()).WorldRect().Center());
        host.Step();
    }
    // Expects the main menu to be the page on show, and lets a second pass so that callers find
    // the store open.
    void OpenStore()
    {
        Press(*Core::UIController::GetPage<Pomora::UIMainMenu>()->storeButton);
        host.StepSeconds(1.0f);
    }
    static UIStorePage& Page() { return *Core::UIController::GetPage<UIStorePage>(); }
    static const UIStoreItem& Cell(int i)
    {
        // A bad index throws instead of reading past the list; a negative one becomes a huge
        // unsigned value and throws as well.
        return *Page().storeGrid->StoreItemsList().at(static_cast<std::size_t>(i));
    }

    Picture Shoot(GL::OffscreenRenderer& renderer, const char* name)
    {
        // The saved file and the returned pixels come from this one draw, so the PNG shows exactly
        // what the checks examined, even when they fail.
        renderer.Draw(host.CurrentScene());
        renderer.SavePng(PictureFolder() / name);
        return Capture(renderer);
    }
    // Distinct colours inside a rectangle of the screen: a drawn picture has many, a flat panel few.
    static std::size_t Colours(const Picture& picture, const UI::Rect& area)
    {
        std::set<std::uint32_t> seen;
        // The bounds are clamped to the picture, so parts of the area off the screen are skipped
        // and an area wholly outside gives 0. Every second pixel in each direction is read, about
        // a quarter of them: finding 200 colours takes an area of at least some 800 pixels.
        for (int y = std::max(0, static_cast<int>(area.YMin()));
             y < std::min(picture.height, static_cast<int>(area.YMax())); y += 2)
            for (int x = std::max(0, static_cast<int>(area.XMin()));
                 x < std::min(picture.width, static_cast<int>(area.XMax())); x += 2)
            {
                const Color c = picture.At(x, y);
                // Packs the three channels into one integer, 8 bits each, so that the set counts a
                // colour once however often it appears.
                seen.insert(static_cast<std::uint32_t>(c.r * 255) << 16 |
                            static_cast<std::uint32_t>(c.g * 255) << 8 |
                            static_cast<std::uint32_t>(c.b * 255));
            }
        return seen.size();
    }
    // Reads every pixel, unlike Colours, because the strokes of a price or an outline are thin.
    // The tolerance of 0.08, about 20 of 255 levels, is twice the usual one.
    static int Pixels(const Picture& picture, const UI::Rect& area, const Color& colour)
    {
        int count = 0;
        for (int y = std::max(0, static_cast<int>(area.YMin()));
             y < std::min(picture.height, static_cast<int>(area.YMax())); ++y)
            for (int x = std::max(0, static_cast<int>(area.XMin()));
                 x < std::min(picture.width, static_cast<int>(area.XMax())); ++x)
                count += SameColour(picture.At(x, y), colour, 0.08f) ? 1 : 0;
        return count;
    }
    static UI::Rect RectOf(const Component& c) { return UI::RectTransform::Ensure(c.Object()).WorldRect(); }

    // Declared before the host and so destroyed after it, which keeps the folder in place for as
    // long as the host exists.
    TempFolder saves;
    HeadlessHost host;
};

TEST_F(StoreScreenshotTest, TheStoreShowsItsCellsPricesAndATurningPreview)
{
    REQUIRE_OFFSCREEN(renderer, 540, 960);
    // Set before the store opens: 120 coins cover the costs of 50 and 100 but not 250 or 800,
    // which gives both price colours in one picture.
    Core::CurrenciesController::Set(Core::CurrencyType::Coins, 120);
    OpenStore();
    const Picture store = Shoot(*renderer, "store-page.png");
    // The stage drew the selected skin into the preview, and every cell shows its picture.
    EXPECT_GT(Colours(store, RectOf(*Page().previewRawImage)), 200u);
    for (int i = 0; i < 6; ++i)
        EXPECT_GT(Colours(store, RectOf(*Cell(i).productImage)), 40u) << "cell " << i;
    // The expected colour is read from the component itself, so restyling the outline does not
    // break the check; only failing to draw it does.
    EXPECT_GT(Pixels(store, RectOf(*Cell(0).selectionOutlineImage), Cell(0).selectionOutlineImage->Color()),
              200);
    EXPECT_GT(Pixels(store, RectOf(*Cell(1).costText), Cell(1).availableCostColor), 20) << "affordable: ink";
    EXPECT_GT(Pixels(store, RectOf(*Cell(3).costText), Cell(3).notAvailableCostColor), 20) << "too dear: red";
    // The placeholder has a cost of 999 in the catalogue, yet its price box must stay hidden.
    EXPECT_FALSE(Cell(5).costOutline->Object().ActiveSelf());

    // One click both buys and selects the snow skin: 120 - 100 leaves 20 coins and the outline
    // moves to this cell. As 20 is below 50, the price in cell 1 has to change colour too.
    Press(*Cell(2).button);
    host.StepSeconds(1.0f);
    const Picture bought = Shoot(*renderer, "store-after-purchase.png");
    EXPECT_EQ(Core::CurrenciesController::Get(Core::CurrencyType::Coins), 20);
    EXPECT_TRUE(Cell(2).selectionOutlineImage->Object().ActiveSelf());
    EXPECT_GT(Pixels(bought, RectOf(*Cell(2).selectionOutlineImage), Cell(2).selectionOutlineImage->Color()),
              200);
    EXPECT_GT(Pixels(bought, RectOf(*Cell(1).costText), Cell(1).notAvailableCostColor), 20)
        << "20 coins left: the desert is out of reach now";
}

TEST_F(StoreScreenshotTest, TheVideoPageCountsDownAndTheBannerSitsAtTheFoot)
{
    REQUIRE_OFFSCREEN(renderer, 540, 960);
    OpenStore();
    // A fatal check, since without a video ready the button could not lead to the countdown
    // examined below.
    ASSERT_EQ(AdNetwork::Instance().Video(), AdNetwork::VideoState::Ready);
    Press(*Page().coinsForAdsButton);
    host.StepSeconds(2.0f);
    const AdNetworkScreen& screen = *host.Get<AdNetworkScreen>();
    const Picture video = Shoot(*renderer, "video-page.png");
    // Two seconds after the press the label announces the reward in 3 seconds, so the whole
    // countdown is 5 seconds long.
    EXPECT_EQ(screen.countdownText->GetText(), "3 秒后获得奖励");
    EXPECT_GT(Pixels(video, RectOf(*screen.countdownText), Color::White()), 150);

    // Together with the 2 seconds before, 7 have passed, which is beyond the end of the countdown;
    // the video has paid out and the banner is up.
    host.StepSeconds(5.0f);
    ASSERT_TRUE(screen.banner->ActiveInHierarchy());
    const Picture banner = Shoot(*renderer, "banner.png");
    // Matches coinsForAdsAmount in the catalogue. The test never sets a balance, so this also
    // relies on a fresh save starting with no coins.
    EXPECT_EQ(Core::CurrenciesController::Get(Core::CurrencyType::Coins), 30);
    const UI::Rect strip = UI::RectTransform::Ensure(*screen.banner).WorldRect();
    // Samples one point near the banner's lower edge, 150 pixels in from the left and 6 up, and
    // compares it with the banner's own background colour.
    EXPECT_TRUE(
        SameColour(banner.At(static_cast<int>(strip.XMin()) + 150, static_cast<int>(strip.YMin()) + 6),
                   screen.banner->GetComponent<UI::Image>()->Color()));
}

} // namespace

/*
 * Runs the store page inside the game scene and checks its grid, prices, purchases, sliding panel,
 * preview stage, tabs, rewarded videos and scrolling. A test lists its products as rows,
 * Catalogue() turns them into JSON, and StartWith() writes that to the test's folder and starts
 * the game on it. OpenStore() then presses the menu's button, so it must come after StartWith().
 * Coins and the selected product are reached through static controllers, while cells are read from
 * the page, which is rebuilt when the selection changes.
 */
#include "Core/Currencies/CurrenciesController.h"
#include "Engine/Log.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Scrollbar.h"
#include "Extra Components/Modules/Store/Scripts/ProductData.h"
#include "Extra Components/Modules/Store/Scripts/StoreController.h"
#include "Extra Components/Modules/Store/Scripts/UI/StorePreview3D.h"
#include "Extra Components/Modules/Store/Scripts/UI/UIStoreItem.h"
#include "Extra Components/Modules/Store/Scripts/UI/UIStoreItemsGrid.h"
#include "Extra Components/Modules/Store/Scripts/UI/UIStorePage.h"
#include "Extra Components/Modules/Store/Scripts/UI/UIStoreTab.h"
#include "Project Data/Game/Scripts/GamePlay/Game/EnvironmentSkinBehavior.h"
#include "Tests/Game/GameSceneFixture.h"

#include <fstream>
#include <sstream>

namespace
{

using Pomora::Store::ProductData;
using Pomora::Store::StoreController;
using Pomora::Store::UIStoreItem;
using Pomora::Store::UIStorePage;

// The defaults describe a real product sold for coins on the first tab, so {"Skin_Meadow", 0} is a
// complete free one.
struct Product
{
    std::string skin;
    // Coins for "InGameCurrency", but a number of videos for "RewardedVideo": 3 there shows as
    // "0/3" on the cell.
    int cost = 0;
    std::string kind = "InGameCurrency";
    // A placeholder: it is written with an empty prefab, so it has no skin for the board to wear.
    bool dummy = false;
    int tab = 0;
};

// A catalogue of one 3D tab over the shipped skins, with the shipped stage and dioramas.
std::string Catalogue(const std::vector<Product>& products, int tabs = 1)
{
    // Values go into the JSON without escaping, so a skin or kind must hold no quotes or
    // backslashes.
    std::ostringstream out;
    out << R"({"coinsForAdsAmount": 30, "tabs": [)";
    for (int t = 0; t < tabs; ++t)
        out << (t ? "," : "") << R"({"uniqueId": "tab)" << t << R"(", "name": "场景", "type": "Environment",
            "previewType": "Preview_3D", "previewPrefab": "StorePreviewStage",
            "backgroundColor": "#F6E7C8", "productBackgroundColor": "#FFF8EA"})";
    out << R"(], "products": [)";
    // Ids come from the place in the list, not from the skin, so the same skin may appear many
    // times and tests can call the second product "p1".
    for (std::size_t i = 0; i < products.size(); ++i)
    {
        const Product& p = products[i];
        // The comma goes before each entry but the first, since JSON allows none after the last.
        out << (i ? "," : "") << R"({"uniqueId": "p)" << i << R"(", "id": )" << i << R"(, "tabId": )" << p.tab
            << R"(, "name": "x", "isDummy": )" << (p.dummy ? "true" : "false")
            << R"(, "openedSprite": "Picture/)" << p.skin << R"(", "lockedSprite": "Picture/)" << p.skin
            << R"(/Locked", "prefab": ")" << (p.dummy ? "" : p.skin) << R"(", "previewPrefab": "Diorama/)"
            << p.skin << R"(", "purchaseType": ")" << p.kind << R"(", "currency": "Coins", "cost": )"
            << p.cost << "}";
    }
    out << "]}";
    return out.str();
}

class StorePageTest : public GameSceneTest
{
protected:
    void StartWith(const std::string& catalogue)
    {
        const auto path = folder.Path() / "catalogue.json";
        // The unnamed stream closes at the end of this statement, so the whole file is on disk
        // before Start() is given its path.
        std::ofstream(path) << catalogue;
        auto settings = Levels("three_levels.json");
        settings.storeCatalogue = path;
        Start(settings);
    }
    // The store button, as a player presses it, then the panel's slide.
    void OpenStore()
    {
        host.StepSeconds(0.4f);
        Press(*Menu().storeButton);
        host.StepSeconds(1.0f);
        ASSERT_TRUE(Page().IsPageDisplayed());
    }
    static UIStorePage& Page() { return *Core::UIController::GetPage<UIStorePage>(); }
    // Ask for the cells again after a purchase or a reopening rather than keeping references to
    // them, since the page may have been rebuilt.
    static const std::vector<UIStoreItem*>& Cells() { return Page().storeGrid->StoreItemsList(); }
    static bool Clickable(const UIStoreItem& cell) { return cell.button->Interactable(); }
    static void SetCoins(int coins) { Core::CurrenciesController::Set(Core::CurrencyType::Coins, coins); }
    static int Coins() { return Core::CurrenciesController::Get(Core::CurrencyType::Coins); }
    // at() throws for an index past the end, and a negative index turns into a huge size_t and
    // throws too.
    void PressCell(int index) { Press(*Cells().at(static_cast<std::size_t>(index))->button); }
    // The skin worn, one for 50 coins, one for three videos and a placeholder, with 49 coins.
    void OpenOneOfEachOneCoinShort()
    {
        StartWith(Catalogue({{"Skin_Meadow", 0},
                             {"Skin_Desert", 50},
                             {"Skin_Snow", 3, "RewardedVideo"},
                             {"Skin_Autumn", 0, "InGameCurrency", true}}));
        // Set before the store opens, so the cells are first shown with 49 coins against a price
        // of 50.
        SetCoins(49);
        OpenStore();
    }
    // Four rows, more than the grid shows at once.
    void OpenTwelveSkins()
    {
        std::vector<Product> products;
        // Prices run 0, 10, 20 up to 110, and only the first product is Skin_Meadow.
        for (int i = 0; i < 12; ++i)
            products.push_back({i == 0 ? "Skin_Meadow" : "Skin_Desert", i * 10});
        StartWith(Catalogue(products));
        OpenStore();
    }
    // Plays the loaded video to its end: the ad network's side of a watched video.
    void WatchVideo() { ASSERT_TRUE(AdNetwork::Instance().CompleteVideo()); }
};

TEST_F(StorePageTest, TheGridGrowsByRowsOfThreeAndScrollsOnlyPastSixProducts)
{
    // The height is products / 3 * 40 with the fraction kept, plus 280 for each full row, plus
    // another 280. That gives about 293.3 for 1 product, 920 for 6 and about 933.3 for 7.
    const struct
    {
        int products;
        float height;
        bool scrolls;
    } cases[] = {{1, 1.0f / 3.0f * 40.0f + 280.0f, false},
                 {6, 80.0f + 2 * 280.0f + 280.0f, false},
                 {7, 7.0f / 3.0f * 40.0f + 2 * 280.0f + 280.0f, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.products);
        StartWith(Catalogue(std::vector<Product>(static_cast<std::size_t>(c.products), {"Skin_Meadow", 10})));
        OpenStore();
        // Asserted because the row check below reads cells up to index 6.
        ASSERT_EQ(Cells().size(), static_cast<std::size_t>(c.products));
        for (const UIStoreItem* cell : Cells())
            EXPECT_TRUE(cell->Object().ActiveInHierarchy());
        const auto& grid = Engine::UI::RectTransform::Ensure(Page().storeGrid->Object());
        EXPECT_FLOAT_EQ(grid.SizeDelta().y, c.height);
        EXPECT_EQ(Page().productsScroll->Enabled(), c.scrolls);
        EXPECT_EQ(Page().scrollbarVertical->ActiveSelf(), c.scrolls);
        EXPECT_EQ(Page().scrollFadeImage->Object().ActiveSelf(), c.scrolls);
        // The layout lets go of the cells once it has placed them, three to a row.
        EXPECT_FALSE(Page().storeGrid->gridLayourGroup->Enabled());
        // Seven products fill rows 0-2 and 3-5 and put cell 6 alone in a third; y falls from one
        // row to the next.
        if (c.products == 7)
        {
            const auto row = [](const UIStoreItem* cell) { return cell->Object().LocalPosition().y; };
            EXPECT_FLOAT_EQ(row(Cells()[0]), row(Cells()[2]));
            EXPECT_GT(row(Cells()[2]), row(Cells()[3]));
            EXPECT_GT(row(Cells()[5]), row(Cells()[6]));
        }
    }
}

TEST_F(StorePageTest, ACellIsClickableWhenItsPriceIsInReachAndBuyingWithTheExactBalanceSelectsTheSkin)
{
    OpenOneOfEachOneCoinShort();
    // These four references serve the first showing only; after the store is reopened the test
    // goes through Cells() again.
    const UIStoreItem& selected = *Cells()[0];
    const UIStoreItem& desert = *Cells()[1];
    const UIStoreItem& video = *Cells()[2];
    const UIStoreItem& placeholder = *Cells()[3];
    EXPECT_TRUE(selected.selectionOutlineImage->Object().ActiveSelf());
    // The skin being worn cannot be pressed and shows no price.
    EXPECT_FALSE(Clickable(selected));
    EXPECT_FALSE(selected.costOutline->Object().ActiveSelf());
    EXPECT_FALSE(Clickable(desert)) << "one coin short";
    EXPECT_EQ(desert.costText->GetText(), "50");
    EXPECT_EQ(desert.costText->Color(), desert.notAvailableCostColor);
    EXPECT_EQ(video.costText->GetText(), "0/3");
    EXPECT_TRUE(Clickable(video));
    EXPECT_FALSE(Clickable(placeholder));
    EXPECT_FALSE(placeholder.costOutline->Object().ActiveSelf());
    EXPECT_EQ(placeholder.productImage->Sprite(), placeholder.Data()->LockedSprite());

    // A video product cannot be bought with coins: the press sounds and bounces, nothing else.
    const int clicks = Played("ButtonClick");
    // Compared with a count taken just before, so sounds made while opening the store do not
    // matter.
    PressCell(2);
    EXPECT_EQ(Played("ButtonClick"), clicks + 1);
    EXPECT_FALSE(Cells()[2]->Data()->IsUnlocked());

    // The store is closed and opened again, so the cells are checked on a fresh showing with 50
    // coins.
    SetCoins(50);
    Press(*Page().closeButton);
    host.StepSeconds(1.0f);
    OpenStore();
    EXPECT_TRUE(Clickable(*Cells()[1])) << "exactly the price";
    EXPECT_EQ(Cells()[1]->costText->Color(), Cells()[1]->availableCostColor);
    PressCell(1);
    // 50 coins less the price of 50: a balance equal to the price is enough and leaves nothing.
    EXPECT_EQ(Coins(), 0);
    ProductData* bought = StoreController::GetSelectedProductData(Pomora::Store::TabType::Environment);
    EXPECT_EQ(bought->UniqueId(), "p1");
    EXPECT_TRUE(bought->IsUnlocked());
    // The page was rebuilt round the new selection and the board wears the new skin.
    EXPECT_TRUE(Cells()[1]->selectionOutlineImage->Object().ActiveSelf());
    EXPECT_FALSE(Cells()[0]->selectionOutlineImage->Object().ActiveSelf());
    EXPECT_TRUE(Clickable(*Cells()[0])) << "the old skin can be chosen again";
    EXPECT_FALSE(Cells()[1]->costOutline->Object().ActiveSelf());
    EXPECT_EQ(Page().coinsText->GetText(), "0");
    EXPECT_EQ(LevelController::EnvironmentSkin()->GroundColor(), Engine::Color::Hex(0xE9C27E));
}

TEST_F(StorePageTest, TheCloseButtonBringsTheStartScreenBackAndTheBoardStillTakesSwipes)
{
    StartWith(Catalogue({{"Skin_Meadow", 0}, {"Skin_Desert", 50}}));
    OpenStore();
    EXPECT_FALSE(Menu().IsPageDisplayed());
    // The same swipe starts play at the end of this test, so here it is the open store that holds
    // it back, not a move the board would refuse.
    Swipe({1, 0});
    EXPECT_TRUE(LevelController::isStart) << "a drag over the store is not a swipe on the board";
    Press(*Page().closeButton);
    host.StepSeconds(1.0f);
    EXPECT_FALSE(Page().IsPageDisplayed());
    EXPECT_TRUE(Menu().IsPageDisplayed());
    Swipe({1, 0});
    EXPECT_FALSE(LevelController::isStart);
}

TEST_F(StorePageTest, ThePanelRisesPastItsPlaceAndSettlesThenDropsAwayWhenClosed)
{
    StartWith(Catalogue({{"Skin_Meadow", 0}}));
    host.StepSeconds(0.4f);
    auto& panel = *Page().storeAnimatedPanelRect;
    const float rest = UIStorePage::startedStorePanelRectPositionY;
    const auto y = [&] { return panel.AnchoredPosition().y; };
    // Clicked directly instead of through OpenStore(), which steps a full second and would run
    // past the slide being measured.
    host.Click(Engine::UI::RectTransform::Ensure(Menu().storeButton->Object()).WorldRect().Center());
    // The 200 units of leeway allow for the panel having already begun to rise during the click.
    EXPECT_LT(y(), UIStorePage::PANEL_BOTTOM_OFFSET_Y + 200.0f);
    host.StepSeconds(0.15f);
    EXPECT_NEAR(Page().closeButton->Object().LocalScale().x, 0.7f, 0.15f) << "sine out: fast, then slow";
    host.StepSeconds(0.25f);
    EXPECT_NEAR(y(), rest + 100.0f, 30.0f) << "past its place after 0.4 s";
    // 0.65 s in all since the click; by now the overshoot must be gone, hence the exact
    // comparison.
    host.StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(y(), rest);
    EXPECT_FLOAT_EQ(Page().closeButton->Object().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(Page().previewCanvasGroup->Alpha(), 1.0f);

    Press(*Page().closeButton);
    // Closing also goes about 100 units above the resting place before the panel drops.
    host.StepSeconds(0.2f);
    EXPECT_NEAR(y(), rest + 100.0f, 30.0f);
    // The canvas has to stay on until the slide ends, or the panel would vanish halfway.
    EXPECT_TRUE(Page().IsCanvasEnabled()) << "still sliding";
    host.StepSeconds(0.45f);
    EXPECT_FLOAT_EQ(y(), UIStorePage::PANEL_BOTTOM_OFFSET_Y);
    EXPECT_FALSE(Page().IsCanvasEnabled());
    EXPECT_FLOAT_EQ(Page().closeButton->Object().LocalScale().x, 0.0f);
    EXPECT_TRUE(Menu().IsPageDisplayed());
}

TEST_F(StorePageTest, AStageIsMadeForEachShowingAndGoesWithItsPictureWhenThePageCloses)
{
    StartWith(Catalogue({{"Skin_Meadow", 0}, {"Skin_Desert", 0}}));
    OpenStore();
    Pomora::Store::StorePreview3D* first = Page().Preview3D();
    ASSERT_NE(first, nullptr);
    // A weak_ptr does not keep the texture alive, so expired() proves that its last owner let go.
    // A shared_ptr held here would make that check fail.
    std::weak_ptr<Engine::RenderTexture> firstTexture = first->Texture();
    EXPECT_EQ(Page().previewRawImage->Texture(), first->Texture());
    EXPECT_EQ(first->previewCamera->TargetTexture(), first->Texture());
    EXPECT_EQ(first->Prefab()->Name(), "Diorama/Skin_Meadow");

    // Choosing another product rebuilds the page round a new stage showing it.
    PressCell(1);
    // One frame passes before the stages are counted and the new one is looked up.
    host.Step();
    Pomora::Store::StorePreview3D* second = Page().Preview3D();
    ASSERT_NE(second, nullptr);
    // The first stage is gone by now, so its pointer is compared as an address and not followed.
    EXPECT_NE(second, first);
    EXPECT_EQ(host.GetAll<Pomora::Store::StorePreview3D>().size(), 1u);
    EXPECT_TRUE(firstTexture.expired());
    EXPECT_EQ(second->Prefab()->Name(), "Diorama/Skin_Desert");

    std::weak_ptr<Engine::RenderTexture> secondTexture = second->Texture();
    Press(*Page().closeButton);
    host.StepSeconds(1.0f);
    EXPECT_EQ(Page().Preview3D(), nullptr);
    EXPECT_EQ(host.Get<Pomora::Store::StorePreview3D>(), nullptr);
    EXPECT_TRUE(secondTexture.expired());
}

TEST_F(StorePageTest, ThreeTabButtonsShowThreeTabsAndSayWhenTheCatalogueHasMore)
{
    // One product on each of four tabs, while the page has buttons for three.
    StartWith(Catalogue({{"Skin_Meadow", 0},
                         {"Skin_Desert", 0, "InGameCurrency", false, 1},
                         {"Skin_Snow", 0, "InGameCurrency", false, 2},
                         {"Skin_Autumn", 0, "InGameCurrency", false, 3}},
                        4));
    OpenStore();
    EXPECT_TRUE(Engine::Log::Contains("[Store Module] Not enough tabs in store page ui"));
    for (const auto* tab : Page().tabs)
        EXPECT_TRUE(tab->Object().ActiveSelf());
    EXPECT_TRUE(Page().tabs[0]->IsSelected());
    // The selected tab's button is switched off, while the others can be pressed.
    EXPECT_FALSE(Page().tabs[0]->button->Interactable());
    EXPECT_TRUE(Page().tabs[1]->button->Interactable());

    Press(*Page().tabs[1]->button);
    // Compares addresses: the selection must be the controller's own entry for tab 1, not an equal
    // copy.
    EXPECT_EQ(StoreController::SelectedTabData(), &StoreController::GetTab(1));
    EXPECT_TRUE(Page().tabs[1]->IsSelected());
    EXPECT_FALSE(Page().tabs[0]->IsSelected());
    // Only "p1" belongs to tab 1, so the grid must have dropped the first tab's product.
    ASSERT_EQ(Cells().size(), 1u);
    EXPECT_EQ(Cells()[0]->Data()->UniqueId(), "p1");
}

// Both purposes of a rewarded video: each subscriber acts on its own only.
class RewardedVideoTest : public StorePageTest
{
protected:
    void SetUp() override
    {
        StorePageTest::SetUp();
        // The scene is already running when each test body begins. Skin_Desert at 50 coins lies
        // between the balance of 40 before a paid video and 70 after it.
        StartWith(Catalogue({{"Skin_Meadow", 0}, {"Skin_Desert", 50}}));
    }
    void PressCoinsForVideo()
    {
        OpenStore();
        // The button can only start a video that has loaded, so this is checked before the press.
        ASSERT_EQ(AdNetwork::Instance().Video(), AdNetwork::VideoState::Ready);
        Press(*Page().coinsForAdsButton);
        ASSERT_EQ(AdNetwork::Instance().Video(), AdNetwork::VideoState::Playing);
        EXPECT_EQ(MyLodataData::MyAdsType, "GetMyCoins");
    }
};

TEST_F(RewardedVideoTest, AWatchedStoreVideoPaysThirtyCoinsOnceWhenTheFirstCoinLandsAndSkipsNothing)
{
    SetCoins(40);
    PressCoinsForVideo();
    const int level = GameController::CurrentLevelIndex();
    WatchVideo();
    EXPECT_EQ(Coins(), 40) << "paid when the first coin lands, not before";
    // -1 means not paid yet. The loop stops at the first frame where the balance changes, or gives
    // up after 300.
    int paidAt = -1;
    for (int frame = 0; frame < 300 && paidAt < 0; ++frame)
    {
        host.Step();
        if (Coins() != 40) paidAt = frame;
    }
    // Fails both when no payment came (-1) and when it came on the very first frame (0).
    EXPECT_GT(paidAt, 0);
    // 40 coins plus the catalogue's coinsForAdsAmount of 30.
    EXPECT_EQ(Coins(), 70);
    // The price colours and buttons follow the new balance.
    EXPECT_TRUE(Clickable(*Cells()[1]));
    // Time for a second payment to show up, if one were made.
    host.StepSeconds(3.0f);
    EXPECT_EQ(Coins(), 70);
    EXPECT_EQ(Page().coinsText->GetText(), "70");
    EXPECT_EQ(GameController::CurrentLevelIndex(), level);
    EXPECT_GE(AdNetwork::Instance().BannerShows(), 1);
}

TEST_F(RewardedVideoTest, AWatchedSkipVideoSkipsOneLevelAndPaysNoStoreCoins)
{
    host.StepSeconds(0.5f);
    Swipe({-1, 0}); // starts play without solving, so the skip button shows
    host.StepSeconds(0.5f);
    // Taken after play has begun, so the last check compares only what the video and the skip did.
    const int coins = Coins();
    Press(*GamePage().skipButton);
    WatchVideo();
    ASSERT_TRUE(WaitForLevel(1));
    host.StepSeconds(3.0f);
    EXPECT_EQ(GameController::CurrentLevelIndex(), 1);
    // The balance must be exactly as before: neither the store's 30 coins nor a reward for the
    // skipped level.
    EXPECT_EQ(Coins(), coins);
}

TEST_F(RewardedVideoTest, AStoreVideoClosedEarlyGivesNothing)
{
    SetCoins(5);
    PressCoinsForVideo();
    // True only if there was a video to close, so the test cannot pass without one.
    ASSERT_TRUE(AdNetwork::Instance().CloseVideoEarly());
    // The coins of a watched video arrive with a delay, so an unchanged balance means something
    // only after a wait.
    host.StepSeconds(3.0f);
    EXPECT_EQ(Coins(), 5);
    EXPECT_EQ(GameController::CurrentLevelIndex(), 0);
}

TEST_F(StorePageTest, APlaceholderFirstInTheCatalogueLeavesTheFirstSkinSelectedAndTheLevelPlays)
{
    // The placeholder is p0 and has no prefab, so selecting it would leave the board without a
    // skin. The free Skin_Desert, p1, has to be chosen instead.
    StartWith(
        Catalogue({{"Skin_Volcano", 0, "InGameCurrency", true}, {"Skin_Desert", 0}, {"Skin_Snow", 10}}));
    ProductData* selected = StoreController::GetSelectedProductData(Pomora::Store::TabType::Environment);
    EXPECT_EQ(selected->UniqueId(), "p1");
    // Asserted because the next line follows the pointer.
    ASSERT_NE(LevelController::EnvironmentSkin(), nullptr);
    EXPECT_EQ(LevelController::EnvironmentSkin()->GroundColor(), Engine::Color::Hex(0xE9C27E));
    ASSERT_TRUE(WaitForInput());
    Swipe({1, 0});
    EXPECT_TRUE(WaitForLevel(1));
}

} // namespace

// The unnamed namespace is closed here, but its names stay visible to the rest of the file, so the
// fixture can still be used.
TEST_F(StorePageTest, APlaceholderSaysItIsComingAndAPressOnASkinOutOfReachSaysWhyForAMoment)
{
    OpenOneOfEachOneCoinShort();
    // Goes through Cells() on every call, so it reads the page's current cells even after a press.
    const auto note = [](int index)
    { return Cells()[static_cast<std::size_t>(index)]->notePanel->ActiveSelf(); };
    EXPECT_TRUE(note(3));
    EXPECT_EQ(Cells()[3]->noteText->GetText(), "敬请期待");
    for (int index : {0, 1, 2})
        EXPECT_FALSE(note(index)) << index;

    // The button is not interactable at 49 coins, yet a press on it must still bring up the note
    // and leave the balance alone.
    PressCell(1);
    EXPECT_TRUE(note(1));
    EXPECT_EQ(Cells()[1]->noteText->GetText(), "金币不足");
    EXPECT_EQ(Coins(), 49);
    host.StepSeconds(1.5f);
    EXPECT_FALSE(note(1)) << "the note goes by itself";
    // Neither the selected skin nor the placeholder has anything to say about coins.
    PressCell(0);
    PressCell(3);
    // The cell of the skin being worn stays without a note, while the placeholder keeps its own
    // text and does not take the one about coins.
    EXPECT_FALSE(note(0));
    EXPECT_EQ(Cells()[3]->noteText->GetText(), "敬请期待");
}

TEST_F(StorePageTest, TheScrollHandleIsAsLongAsTheShareInViewAndFollowsTheScroll)
{
    OpenTwelveSkins();
    const auto& bar = Engine::UI::RectTransform::Ensure(*Page().scrollbarVertical);
    const auto& handle = *Page().scrollbarVertical->GetComponent<Engine::UI::Scrollbar>()->handle;
    // The handle's part of the bar. The wide limits only rule out a handle that has shrunk to
    // almost nothing or that fills the bar.
    const float share = handle.WorldRect().height / bar.WorldRect().height;
    EXPECT_GT(share, 0.2f);
    EXPECT_LT(share, 0.9f);
    // At the top the upper edges must meet; at the foot, the lower edges, which is why y is
    // compared there.
    EXPECT_NEAR(handle.WorldRect().YMax(), bar.WorldRect().YMax(), 0.5f) << "at the top";
    // 1 is the top of the list and 0 the foot.
    Page().scrollView->SetVerticalNormalizedPosition(0.0f);
    host.Step();
    EXPECT_NEAR(handle.WorldRect().y, bar.WorldRect().y, 0.5f) << "at the foot";
}

namespace
{
// A desktop player scrolls the grid with the mouse wheel (or a touchpad) as a phone's player
// drags it; the board under the store keeps still.
TEST_F(StorePageTest, TheMouseWheelScrollsTheGridToItsFootAndBack)
{
    OpenTwelveSkins();
    // The board's empty cell moves when a tile does, so finding it in the same place at the end
    // shows that the wheel made no move.
    const glm::ivec2 hole = CellBehaviour::EmptyCellPosition();
    // Cell 4 is the middle of the second row. The point is taken once, before scrolling, and stays
    // the same while the cells move beneath it.
    const glm::vec2 overGrid = Engine::UI::RectTransform::Ensure(Cells()[4]->button->Object()).WorldRect().Center();
    const Engine::UI::ScrollRect& scroll = *Page().scrollView;
    ASSERT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f, 1e-3f);
    host.Wheel(overGrid, {0.0f, -1.0f});
    host.Step();
    const float oneNotch = scroll.VerticalNormalizedPosition();
    // One notch has to move the list visibly, by more than 0.05 of its range, but by less than 0.7
    // of it.
    EXPECT_LT(oneNotch, 0.95f);
    EXPECT_GT(oneNotch, 0.3f);
    // Far more notches than the list needs, to show that the position stops at 0 and, on the way
    // back, at 1.
    host.Wheel(overGrid, {0.0f, -40.0f});
    host.Step();
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.0f, 1e-3f) << "no further than the foot";
    host.Wheel(overGrid, {0.0f, 40.0f});
    host.Step();
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f, 1e-3f);
    EXPECT_EQ(CellBehaviour::EmptyCellPosition(), hole);
    // Nor may the wheel over the store count as the swipe that starts play.
    EXPECT_TRUE(LevelController::isStart);
}
} // namespace

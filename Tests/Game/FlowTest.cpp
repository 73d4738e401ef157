/*
 * Plays the whole game scene as a user would and reads the result from the game's controllers,
 * pages and ad network. A test calls Start, acts by pressing buttons, swiping or calling a page
 * directly, and lets the host step frames wherever an animation or a delay has to run. Controllers
 * are reached through static members, so a test can call Start a second time to stand for a
 * restart and then see what came back from the save. Checks made without a step in between require
 * the effect to be there at once.
 */
#include "Core/Currencies/CurrenciesController.h"
#include "Core/UI/GameLoading.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Material.h"
#include "Engine/UI/Text.h"
#include "Extra Components/Modules/Store/Scripts/StoreController.h"
#include "Extra Components/Modules/Store/Scripts/StoreDatabase.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/ColorsController.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/PlayerController.h"
#include "Project Data/Game/Scripts/GamePlay/Game/EnvironmentSkinBehavior.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelsDatabase.h"
#include "Scripts/AdService.h"
#include "Tests/Game/GameSceneFixture.h"

using Pomora::Store::StoreController;
using Pomora::Store::TabType;

namespace
{

// Skin names the skin object the board was built with, Selected the product chosen in the store;
// they are separate so that a choice that never reaches the board shows up. In the same way
// BoardSize comes from the loaded board and SizeOf from the level database.
class FlowTest : public GameSceneTest
{
protected:
    std::string Skin() const { return LevelController::EnvironmentSkin()->Object().Name(); }
    std::string Selected() const
    {
        return StoreController::GetSelectedProductData(TabType::Environment)->UniqueId();
    }
    glm::ivec2 BoardSize() const { return Board().level.size; }
    static glm::ivec2 SizeOf(int index) { return Pomora::Orevane::LevelsDatabase::GetLevel(index).size; }
};

TEST_F(FlowTest, AFreshInstallStartsAtTheFirstLevelWithTheFirstSkinAndEverythingUp)
{
    Start();
    EXPECT_EQ(GameController::CurrentLevelIndex(), 0);
    // The index counts from 0 and the label from 1, so index 0 reads as level 1.
    EXPECT_EQ(Label(), "关卡 1");
    EXPECT_EQ(BoardSize(), SizeOf(0));
    // True while the level waits for its first move: it is false after a swipe and true again once
    // a level is reloaded or skipped to.
    EXPECT_TRUE(LevelController::isStart);

    EXPECT_EQ(Selected(), "env_meadow");
    EXPECT_TRUE(StoreController::GetSelectedProductData(TabType::Environment)->IsUnlocked());
    EXPECT_EQ(StoreController::Database()[TabType::Environment], "");
    EXPECT_EQ(Skin(), "Skin_Meadow");
    EXPECT_EQ(GameController::Coins(), 0);

    // The page UI came up, the start screen shows, the loading screen is told to go and a
    // video is on its way.
    EXPECT_TRUE(MyLodataData::isLogin);
    EXPECT_TRUE(Menu().IsPageDisplayed());
    EXPECT_TRUE(GamePage().IsPageDisplayed());
    EXPECT_FALSE(CompletePage().IsPageDisplayed());
    EXPECT_FALSE(InGameButtonsShown());
    EXPECT_TRUE(Core::GameLoading::IsReadyToHide());
    EXPECT_EQ(AdNetwork::Instance().VideoLoads(), 1);
}

TEST_F(FlowTest, DeveloperButtonsWrapAtBothEndsAndResetGoesBackToTheFirstLevel)
{
    Start();
    const int count = Pomora::Orevane::LevelsDatabase::LevelsCount();
    // With three levels, going back from 0 lands on 2, which differs from both 0 and 1. With two
    // levels it would land on 1, and wrapping backwards would look the same as stepping forwards.
    ASSERT_GE(count, 3);
    // The button is held as a pointer to member, so it is looked up on the current menu page when
    // its step runs. The steps build on each other: each index is the one expected after all
    // presses so far, and the next press just before the reset gives the reset something to undo.
    struct Step
    {
        Engine::UI::Button* Pomora::UIMainMenu::*button;
        int index;
    };
    const Step steps[] = {
        {&Pomora::UIMainMenu::prevButton, count - 1}, {&Pomora::UIMainMenu::nextButton, 0},
        {&Pomora::UIMainMenu::nextButton, 1},         {&Pomora::UIMainMenu::prevButton, 0},
        {&Pomora::UIMainMenu::nextButton, 1},         {&Pomora::UIMainMenu::resetButton, 0},
    };
    for (const Step& step : steps)
    {
        Press(*(Menu().*step.button));
        EXPECT_EQ(GameController::CurrentLevelIndex(), step.index);
        EXPECT_EQ(Label(), "关卡 " + std::to_string(step.index + 1));
        EXPECT_EQ(BoardSize(), SizeOf(step.index));
        EXPECT_FALSE(InGameButtonsShown());
    }
    Press(*Menu().hideButton);
    EXPECT_FALSE(Menu().devPanel->ActiveSelf());
    EXPECT_EQ(GameController::CurrentLevelIndex(), 0);
}

// A player's start screen has no reset beside the spot where the in-game reload button was.
TEST_F(FlowTest, APlayersStartScreenHasNoDeveloperPanel)
{
    Scenes::GameSceneSettings settings = Levels("three_levels.json");
    settings.developerPanel = false;
    Start(settings);
    EXPECT_FALSE(Menu().devPanel->ActiveSelf());
}

TEST_F(FlowTest, ReloadKeepsTheLevelAndBuildsItAgainFromItsDefinition)
{
    Start();
    const glm::ivec2 hole = CellBehaviour::EmptyCellPosition();
    Swipe({-1, 0}); // slides the plain tile right of the hole in; the level is not solved by it
    ASSERT_TRUE(WaitForInput());
    // The hole must really have moved, otherwise finding it in its old place after the reload
    // would prove nothing.
    ASSERT_NE(CellBehaviour::EmptyCellPosition(), hole);
    ASSERT_TRUE(InGameButtonsShown());
    const int loads = AdNetwork::Instance().VideoLoads();

    Press(*GamePage().reloadButton);
    EXPECT_EQ(GameController::CurrentLevelIndex(), 0);
    EXPECT_EQ(CellBehaviour::EmptyCellPosition(), hole);
    EXPECT_TRUE(LevelController::isStart);
    EXPECT_FALSE(InGameButtonsShown());
    EXPECT_TRUE(Menu().IsPageDisplayed());
    // The reload asks for exactly one more video, counted from just before the press.
    EXPECT_EQ(AdNetwork::Instance().VideoLoads(), loads + 1);
    EXPECT_EQ(Played("ButtonClick"), 1);
}

TEST_F(FlowTest, SkippingTakesAVideoWatchedToItsEndForThatPurposeOnly)
{
    // The cases run in one game without a restart, so their order matters: the first three must
    // leave the level at index 0, and the one that moves on to index 1 comes last.
    struct Case
    {
        const char* name;
        const char* purpose; // written before the video
        bool (*finish)(AdNetwork&);
        int index;
    };
    // These lambdas capture nothing, which is what lets them convert to the plain function
    // pointers stored in the table.
    auto closed = [](AdNetwork& n) { return n.CloseVideoEarly(); };
    auto completed = [](AdNetwork& n) { return n.CompleteVideo(); };
    auto offThread = [](AdNetwork& n) { return n.CompleteVideoOnOtherThread(); };
    const Case cases[] = {
        {"closed early", "SkipLevel", closed, 0},
        {"finished, but told off the main thread", "SkipLevel", offThread, 0},
        {"a coins video", "GetMyCoins", completed, 0},
        {"watched to the end", "SkipLevel", completed, 1},
    };
    Start();
    AdNetwork& network = AdNetwork::Instance();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AdService::Find(Board())->LoadRewardAd();
        host.Step();
        // The skip button belongs to the in-game buttons, which stay hidden until a first move has
        // been made.
        Swipe({-1, 0});
        ASSERT_TRUE(WaitForInput());
        if (std::string(c.purpose) == "SkipLevel")
            Press(*GamePage().skipButton);
        else
        {
            // Sets the purpose and shows the video directly, standing in for a request for coins.
            // The skip cases press the real button and so check that it writes the purpose itself.
            MyLodataData::MyAdsType = c.purpose;
            AdService::Find(Board())->ShowRewardAd();
        }
        EXPECT_EQ(MyLodataData::MyAdsType, c.purpose);
        ASSERT_EQ(network.Video(), AdNetwork::VideoState::Playing);
        // Taken before the video ends, so the difference below counts just the banners that its
        // end brought about.
        int bannerShows = network.BannerShows();
        ASSERT_TRUE(c.finish(network));
        // Slightly longer than the two seconds after which the banner is shown again, so that
        // second show is included in the count.
        host.StepSeconds(2.1f);
        EXPECT_EQ(GameController::CurrentLevelIndex(), c.index);
        EXPECT_EQ(Label(), "关卡 " + std::to_string(c.index + 1));
        bool skipped = c.index == 1;
        EXPECT_EQ(LevelController::isStart, skipped);
        EXPECT_EQ(InGameButtonsShown(), !skipped);
        // After a handled reward (the skip here, the coins in the store) the banner is reloaded
        // and shown again two seconds later.
        const bool rewarded = skipped || (c.finish == +completed && std::string(c.purpose) == "GetMyCoins");
        // The coins video counts as rewarded although it leaves the level alone, so it brings two
        // banner shows just like the skip. A video closed early, or reported from another thread,
        // brings none.
        EXPECT_EQ(network.BannerShows() - bannerShows, rewarded ? 2 : 0);
    }
}

TEST_F(FlowTest, ASkinBoughtInTheStoreRebuildsTheBoardAndSurvivesARestart)
{
    Start();
    GameController::SetCoins(120);
    Pomora::Store::ProductData* desert = nullptr;
    for (auto* product : StoreController::GetProducts(StoreController::GetTab(0)))
        if (product->UniqueId() == "env_desert") desert = product;
    ASSERT_NE(desert, nullptr);
    const int cost = desert->Cost();
    // Noted before the purchase and the change of index; the board with the new skin must still
    // have its hole here.
    const glm::ivec2 hole = CellBehaviour::EmptyCellPosition();
    ASSERT_TRUE(StoreController::BuyProduct(desert, true, false));
    GameController::SetCurrentLevelDev(2);
    EXPECT_EQ(Skin(), "Skin_Desert");
    EXPECT_EQ(CellBehaviour::EmptyCellPosition(), hole);
    host.StepSeconds(0.3f);
    auto* skin = LevelController::EnvironmentSkin();
    EXPECT_EQ(Pomora::Orevane::ColorsController::instance->pathCellMaterial->Color(), skin->PathColor());
    // Saves are written at the end of a frame, so a frame has to run between the last change and
    // the restart below, which reads level, skin and balance back.
    host.Step();

    Start();
    EXPECT_EQ(GameController::CurrentLevelIndex(), 2);
    EXPECT_EQ(Core::SaveController::GetSaveObject<Core::SimpleIntSave>("Level Number")->Value(), 2);
    EXPECT_EQ(Label(), "关卡 3");
    EXPECT_EQ(Selected(), "env_desert");
    EXPECT_EQ(Skin(), "Skin_Desert");
    // The price is gone once and the rest of the 120 coins was kept: a purchase repeated or lost
    // in the restart would give another balance.
    EXPECT_EQ(GameController::Coins(), 120 - cost);
    EXPECT_TRUE(StoreController::GetSelectedProductData(TabType::Environment)->IsUnlocked());
}

TEST_F(FlowTest, TheGoldHintWinsOverTheMinesHintWhicheverComesFirst)
{
    Start();
    Pomora::UIGame& page = GamePage();
    using Show = void (Pomora::UIGame::*)();
    const std::pair<Show, Show> orders[] = {
        {&Pomora::UIGame::ShowMinesTutorialPanel, &Pomora::UIGame::ShowGoldTutorialPanel},
        {&Pomora::UIGame::ShowGoldTutorialPanel, &Pomora::UIGame::ShowMinesTutorialPanel},
    };
    for (const auto& [first, second] : orders)
    {
        // Clears the panels of the previous round, so that the gold panel has to be raised again
        // by this round's own calls.
        page.HideAllTutorials();
        (page.*first)();
        (page.*second)();
        EXPECT_TRUE(page.goldTutorialPanel->ActiveSelf());
        EXPECT_FALSE(page.minesTutorialPanel->ActiveSelf());
    }
    // The mines hint does show when it is asked for alone. Without this check, a mines call that
    // did nothing would pass both orders above.
    page.HideAllTutorials();
    page.ShowMinesTutorialPanel();
    EXPECT_TRUE(page.minesTutorialPanel->ActiveSelf());
}

TEST_F(FlowTest, EveryLevelLoadedShowsItsOwnHintAndNoneLeftFromTheLevelBefore)
{
    Start();
    const int count = Pomora::Orevane::LevelsDatabase::LevelsCount();
    bool sawGold = false;
    // Walks forward to the first level with gold and stops there. One press per level is enough to
    // come round to the start again, so a level set without gold ends the loop and fails the
    // assertion after it.
    for (int step = 0; step < count; ++step)
    {
        Press(*Menu().nextButton);
        SCOPED_TRACE(GameController::CurrentLevelIndex());
        const bool gold = Board().goldBarsAmount > 0;
        EXPECT_EQ(GamePage().goldTutorialPanel->ActiveSelf(), gold);
        // A level with both mines and gold shows the gold hint alone, so mines count here only
        // where there is no gold.
        EXPECT_EQ(GamePage().minesTutorialPanel->ActiveSelf(), Board().hasMines && !gold);
        sawGold = sawGold || gold;
        if (gold) break;
    }
    ASSERT_TRUE(sawGold);
    // From a gold level back to the first, which has neither.
    Press(*Menu().resetButton);
    // Makes sure the first level calls for neither hint; otherwise the two checks below would be
    // testing the wrong thing.
    ASSERT_EQ(Board().goldBarsAmount, 0);
    ASSERT_FALSE(Board().hasMines);
    EXPECT_FALSE(GamePage().goldTutorialPanel->ActiveSelf());
    EXPECT_FALSE(GamePage().minesTutorialPanel->ActiveSelf());
}

TEST_F(FlowTest, AtEveryWindowSizeTheInterfaceStaysOnScreenClearOfItselfAndOfTheBoard)
{
    Start();
    host.StepSeconds(3.0f); // the cart has driven up to the board
    // Raised by hand, whatever the level needs, so that the layout is checked with a hint on
    // screen.
    GamePage().ShowGoldTutorialPanel();
    // Collects the rectangles of the interface at one window size, then checks them against the
    // screen, each other and the board. An ASSERT in here leaves just this lambda, so the sizes
    // that follow are still checked.
    auto check = [this](const char* screen, glm::ivec2 size, bool cartWaits)
    {
        SCOPED_TRACE(std::string(screen) + " " + std::to_string(size.x) + "x" + std::to_string(size.y));
        host.SetScreenSize(size.x, size.y);
        // The new size needs a frame to reach the layout and the camera before any rectangle is
        // read.
        host.Step();
        std::vector<Engine::UI::Rect> taken;
        for (Engine::UI::Button* button : host.GetAll<Engine::UI::Button>(false))
            if (button->IsInteractable())
                taken.push_back(Engine::UI::RectTransform::Ensure(button->Object()).WorldRect());
        ASSERT_GE(taken.size(), 2u);
        std::vector<Engine::SceneObject*> texts{GamePage().goldTutorialPanel, GamePage().minesTutorialPanel,
                                                Menu().Object().Find("TapHint")};
        for (Engine::SceneObject* text : texts)
            if (text && text->ActiveInHierarchy())
                taken.push_back(Engine::UI::RectTransform::Ensure(*text).WorldRect());
        const Engine::UI::Rect screenRect{0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y)};
        for (std::size_t i = 0; i < taken.size(); ++i)
        {
            // Cutting a rectangle to the screen leaves its size unchanged only if it lies fully
            // inside. On a 540 wide screen, one reaching from x 500 to 560 would shrink from 60 to
            // 40 and fail.
            EXPECT_EQ(Engine::UI::Rect::Intersect(taken[i], screenRect).Size(), taken[i].Size()) << i;
            for (std::size_t j = i + 1; j < taken.size(); ++j)
            {
                // The area is compared, not the sides, so rectangles that merely touch are
                // allowed: an overlap 0 wide and 50 high has area 0.
                glm::vec2 overlap = Engine::UI::Rect::Intersect(taken[i], taken[j]).Size();
                EXPECT_EQ(overlap.x * overlap.y, 0.0f) << i << " " << j;
            }
        }
        // Every corner of every tile, and the cart waiting before the board, are in view and uncovered.
        taken.push_back(
            Engine::UI::RectTransform::Ensure(Pomora::UILevelNumberText::instance->Object()).WorldRect());
        // The level label joined the list after the pair checks, so it is held against the points
        // of the board but not against the buttons and hints.
        std::vector<glm::vec3> points;
        if (cartWaits) points.push_back(Pomora::Orevane::PlayerController::instance->Object().Position());
        // A tile reaches half a unit to each side of its position: one at x 2, z 3 gives corners
        // at x 1.5 and 2.5 and z 2.5 and 3.5.
        for (const CellBehaviour* cell : host.GetAll<CellBehaviour>(false))
            for (glm::vec3 corner : {glm::vec3(-0.5f, 0, -0.5f), glm::vec3(0.5f, 0, -0.5f),
                                     glm::vec3(-0.5f, 0, 0.5f), glm::vec3(0.5f, 0, 0.5f)})
                points.push_back(cell->Object().Position() + corner);
        const Engine::Camera& camera = *Engine::Camera::Main();
        for (const glm::vec3& point : points)
        {
            // Keeps x and y of the projected point, the part that can be compared with interface
            // rectangles.
            const glm::vec2 at(camera.WorldToScreenPoint(point));
            ASSERT_TRUE(screenRect.Contains(at)) << point.x << "," << point.z;
            for (const Engine::UI::Rect& rect : taken)
                ASSERT_FALSE(rect.Contains(at)) << point.x << "," << point.z;
        }
    };
    const glm::ivec2 sizes[] = {{360, 800}, {540, 960}, {1080, 1920}, {960, 540}, {1280, 720}, {360, 640}};
    for (glm::ivec2 size : sizes)
        check("start screen", size, true);
    // The last check left the window at 360x640. The size is set back and a frame stepped before
    // the swipe, so that the move is made on a settled layout.
    host.SetScreenSize(540, 960);
    host.Step();
    Swipe({-1, 0});
    ASSERT_TRUE(WaitForInput());
    ASSERT_TRUE(InGameButtonsShown());
    for (glm::ivec2 size : sizes)
        check("playing", size, false);
}

TEST_F(FlowTest, TheLevelLabelAlwaysShrinksAwayAndAnImmediateHideOnlyFreesItAtOnce)
{
    using Label = Pomora::UILevelNumberText;
    Start();
    host.StepSeconds(0.6f);
    Engine::SceneObject& label = Label::instance->Object();
    ASSERT_TRUE(Label::IsDisplayed);
    // Full size, read once the opening animation has had time to finish; every later Show has to
    // come back to it.
    const glm::vec3 size = label.LocalScale();

    // Both kinds of hide shrink the label over the same time: visible after 0.25 seconds, gone
    // after 0.6 in all. They differ in IsDisplayed, which drops at once for the immediate one but
    // only during the shrinking for the other.
    for (bool immediately : {false, true})
    {
        SCOPED_TRACE(immediately ? "immediately" : "animated");
        Label::Hide(immediately);
        EXPECT_EQ(Label::IsDisplayed, !immediately);
        host.StepSeconds(0.25f);
        EXPECT_TRUE(Label::levelNumberText->Enabled()) << "still shrinking";
        EXPECT_GT(label.LocalScale().x, 0.0f);
        host.StepSeconds(0.35f);
        EXPECT_FALSE(Label::IsDisplayed);
        EXPECT_FALSE(Label::levelNumberText->Enabled());
        EXPECT_EQ(label.LocalScale(), glm::vec3(0.0f));

        // An immediate show restores the full size without a frame in between, so the second round
        // starts from the same state as the first.
        Label::Show(true);
        EXPECT_TRUE(Label::IsDisplayed);
        EXPECT_TRUE(Label::levelNumberText->Enabled());
        EXPECT_EQ(label.LocalScale(), size);
    }
    // Freed at once, it can be shown again while it is still on its way out.
    Label::Hide(true);
    // One frame into the shrinking, the label is shown again. By the end of the 0.6 seconds below
    // the old animation would have switched it off and left it at zero size, so this fails unless
    // the new show takes over from it.
    host.Step();
    Label::Show(false);
    host.StepSeconds(0.6f);
    EXPECT_TRUE(Label::levelNumberText->Enabled());
    EXPECT_EQ(label.LocalScale(), size);
}

TEST_F(FlowTest, TheCompletePageRevealsItsRewardAfterAThirdOfASecondAndPaysItOnce)
{
    Start();
    Pomora::UIComplete& page = CompletePage();
    const int reward = LevelController::RewardPerLevel();
    ASSERT_GT(reward, 0);
    Engine::SceneObject& coins = *page.coinsLabel.RectTransform();
    Core::UIController::ShowPage<Pomora::UIComplete>();
    EXPECT_EQ(page.levelText->GetText(), "关卡 1");
    // Together with the 0.1 seconds stepped below this brackets the reveal: nothing at 0.25
    // seconds, everything at 0.35.
    host.StepSeconds(0.25f);
    EXPECT_FALSE(page.rewardAmountText->Object().ActiveSelf());
    EXPECT_EQ(coins.LocalScale(), glm::vec3(0.0f));
    host.StepSeconds(0.1f);
    EXPECT_TRUE(page.rewardAmountText->Object().ActiveSelf());
    EXPECT_EQ(coins.LocalScale(), glm::vec3(1.0f)) << "the coins label comes at once";
    // The label is up but nothing is paid yet; the balance changes later, while the reward is
    // carried over.
    EXPECT_EQ(GameController::Coins(), 0);
    // Long enough for the count and the coins to finish. A second payment within that time would
    // show up as twice the reward.
    host.StepSeconds(5.0f);
    EXPECT_EQ(page.rewardAmountText->GetText(), "+" + std::to_string(reward));
    EXPECT_EQ(GameController::Coins(), reward);
    EXPECT_EQ(Played("CoinCollect"), 10);
    auto* balance = coins.GetComponentInChildren<Engine::UI::Text>();
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(balance->GetText(), std::to_string(reward))
        << "the coins label shows the balance it was paid into";

    // The next completion starts the same way, not from where this one ended.
    Core::UIController::HidePage<Pomora::UIComplete>();
    host.Step();
    // The page closed with its labels at full size, so opening it must set them back to zero
    // before the same timing runs again: hidden at 0.1 seconds, shown at 0.35.
    Core::UIController::ShowPage<Pomora::UIComplete>();
    host.StepSeconds(0.1f);
    EXPECT_EQ(coins.LocalScale(), glm::vec3(0.0f));
    EXPECT_EQ(page.rewardLabel.RectTransform()->LocalScale(), glm::vec3(0.0f)) << "no empty reward label";
    EXPECT_FALSE(page.rewardAmountText->Object().ActiveSelf());
    host.StepSeconds(0.25f);
    EXPECT_EQ(coins.LocalScale(), glm::vec3(1.0f));
    EXPECT_TRUE(page.rewardAmountText->Object().ActiveSelf());
}

// The completion's texts stand clear of the small level label, which shrinks away under them,
// and the coin pill holds the balance from the frame the page opens.
TEST_F(FlowTest, TheCompletePageKeepsClearOfTheLevelLabelAndItsPillHoldsTheBalanceAtOnce)
{
    Start();
    // Set before the page opens, and no frame is stepped until the text is read, so opening the
    // page must itself write the balance into the pill.
    GameController::SetCoins(12);
    Pomora::UIComplete& page = CompletePage();
    Core::UIController::ShowPage<Pomora::UIComplete>();
    auto* balance = page.coinsLabel.RectTransform()->GetComponentInChildren<Engine::UI::Text>();
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(balance->GetText(), "12");

    const auto rectOf = [](Engine::SceneObject& object)
    { return Engine::UI::RectTransform::Ensure(object).WorldRect(); };
    const Engine::UI::Rect label = rectOf(Pomora::UILevelNumberText::instance->Object());
    for (Engine::UI::Text* text : {page.levelText, page.rewardText})
    {
        const Engine::UI::Rect overlap = Engine::UI::Rect::Intersect(label, rectOf(text->Object()));
        EXPECT_EQ(overlap.width * overlap.height, 0.0f) << text->GetText();
    }
}

TEST_F(FlowTest, TheRewardLabelCountsUpAndThenCarriesOnOnce)
{
    Start();
    Pomora::UIComplete& page = CompletePage();
    int calls = 0;
    // Start of the clock for the duration check further down; taken before the call so that the
    // whole count falls inside it.
    const float asked = Engine::Time::Time();
    page.ShowRewardLabel(5.0f, false, 0.3f, [&] { ++calls; });
    EXPECT_EQ(page.rewardAmountText->GetText(), "+0");
    // Whole numbers only, cut toward zero: "+5" comes with the last step, not half a coin early.
    std::vector<std::string> shown{"+0"};
    // The condition also serves as a recorder: it notes each text that differs from the last one
    // noted, so frames that repeat a number add nothing.
    ASSERT_TRUE(host.StepUntil(
        [&]
        {
            const std::string text = page.rewardAmountText->GetText();
            if (text != shown.back()) shown.push_back(text);
            if (text == "+5")
            {
                // The final number and the callback belong to the same step: wherever "+5" can be
                // seen, the callback has already run.
                EXPECT_EQ(calls, 1) << "at " << Engine::Time::Time() - asked << " s";
            }
            return calls > 0;
        },
        60));
    // No number is skipped on the way. Five steps in 0.3 seconds leave about 0.06 seconds for
    // each, and a value of 4.9 still reads "+4".
    EXPECT_EQ(shown, (std::vector<std::string>{"+0", "+1", "+2", "+3", "+4", "+5"}));
    // The small allowance covers rounding in the frame times added up as floats.
    EXPECT_GE(Engine::Time::Time() - asked, 0.3f - 1e-4f);
    // Runs on well past the end, to catch a callback that is repeated on later frames.
    host.StepSeconds(1.0f);
    EXPECT_EQ(calls, 1);

    // The immediate form does all its work inside the call: the text is final and the callback has
    // run, raising the count from 1 to 2, before any frame is stepped.
    page.ShowRewardLabel(7.0f, true, 0.3f, [&] { ++calls; });
    EXPECT_EQ(page.rewardAmountText->GetText(), "+7");
    EXPECT_EQ(calls, 2);
}

} // namespace

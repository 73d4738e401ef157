/*
 * Drives the whole game scene through key presses, button presses and swipes to check what
 * dismisses a popup and what leaves the board alone. The Open helpers bring up one window each
 * from a freshly started scene, and the tables pair such a helper with a question that tells
 * whether the window is showing. The board is watched through the position of its empty cell,
 * which shifts whenever a tile moves, and through isStart, which stays true until play begins.
 */
#include "Core/Currencies/CurrenciesController.h"
#include "Core/UI/SettingsPanel.h"
#include "Engine/Input.h"
#include "Engine/UI/ScrollRect.h"
#include "Extra Components/Modules/Store/Scripts/UI/UIStorePage.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/HintController.h"
#include "Scripts/AdNetworkScreen.h"
#include "Scripts/phb/MyPHB.h"
#include "Tests/Game/GameSceneFixture.h"

#include <functional>

namespace
{

using Core::SettingsPanel;
using Pomora::Orevane::HintController;
using Pomora::Store::UIStorePage;

// The back key on every page of the game scene, pressed as a player presses it.
class BackKeyTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        Start();
        host.StepSeconds(0.4f); // the start screen's buttons pop in
    }
    static UIStorePage& Store() { return *Core::UIController::GetPage<UIStorePage>(); }
    static int Coins() { return Core::CurrenciesController::Get(Core::CurrencyType::Coins); }
    bool VideoShown() const { return host.Get<AdNetworkScreen>()->videoPage->ActiveInHierarchy(); }
    bool LeaderboardShown() const { return host.Get<MyPHB>()->Object().ActiveSelf(); }

    void OpenStore()
    {
        Press(*Menu().storeButton);
        host.StepSeconds(1.0f);
    }
    void OpenSettings()
    {
        Press(*host.Get<SettingsPanel>()->button);
        host.StepSeconds(0.25f);
    }
    // No extra wait here, unlike the store and the settings: the leaderboard has to be active as
    // soon as the press is done.
    void OpenLeaderboard() { Press(*host.Find("LeaderboardButton")->GetComponent<Engine::UI::Button>()); }
    // Play starts without solving the first level, so the skip button shows.
    void OpenSkipVideo()
    {
        Swipe({-1, 0});
        host.StepSeconds(0.5f);
        Press(*GamePage().skipButton);
    }
    void OpenStoreVideo()
    {
        // Leaves two layers open, the video above the store, so that one press can be seen to take
        // only the upper one.
        OpenStore();
        Press(*Store().coinsForAdsButton);
    }
    // Play starts, and a hint asked for with no coins offers a video instead.
    void OpenHintOffer()
    {
        Swipe({-1, 0});
        // A failed assertion leaves only this helper, not the test that called it; the caller
        // finds out through its own check that the offer is shown.
        ASSERT_TRUE(WaitForInput());
        GameController::SetCoins(0);
        Press(*HintController::instance->hintButton);
    }
    void Back()
    {
        host.PressKey(Engine::Key::Escape);
        // A second of play lets a closing window finish before the checks look at it.
        host.StepSeconds(1.0f);
    }
};

TEST_F(BackKeyTest, ClosesTheTopmostThingThePlayerOpenedAndOnlyThat)
{
    struct Case
    {
        const char* what;
        std::function<void()> open;
        // Asked both after opening and after the key press, so it has to read the live state each
        // time.
        std::function<bool()> shown;
        // What stands after one press of the back key.
        std::function<void()> afterBack;
    };
    const Case cases[] = {
        {"the store", [&] { OpenStore(); }, [] { return Store().IsPageDisplayed(); },
         [&] { EXPECT_TRUE(Menu().IsPageDisplayed()) << "as its close button: the start screen is back"; }},
        {"the settings window", [&] { OpenSettings(); }, [] { return SettingsPanel::IsWindowOpen(); },
         [&]
         {
             EXPECT_TRUE(Menu().IsPageDisplayed());
             EXPECT_TRUE(SettingsPanel::IsPanelShown()) << "only the window closes, not its button";
         }},
        {"the leaderboard", [&] { OpenLeaderboard(); }, [&] { return LeaderboardShown(); },
         [&] { EXPECT_TRUE(Menu().IsPageDisplayed()); }},
        {"a skip video", [&] { OpenSkipVideo(); }, [&] { return VideoShown(); },
         [&]
         {
             EXPECT_EQ(AdNetwork::Instance().Video(), AdNetwork::VideoState::None) << "closed early";
             // Time for a late reward to arrive; a skip granted after the close would move the
             // level index off 0.
             host.StepSeconds(6.0f);
             EXPECT_EQ(GameController::CurrentLevelIndex(), 0) << "no reward: nothing skipped";
         }},
        {"a coins video over the store", [&] { OpenStoreVideo(); }, [&] { return VideoShown(); },
         [&]
         {
             EXPECT_TRUE(Store().IsPageDisplayed()) << "the store under the video stays";
             const int coins = Coins();
             host.StepSeconds(6.0f);
             EXPECT_EQ(Coins(), coins) << "no reward";
             // This press belongs to the case itself, so the one in the loop below is the third
             // here and the second in the other cases.
             Back();
             EXPECT_FALSE(Store().IsPageDisplayed()) << "a second press closes the store";
             EXPECT_TRUE(Menu().IsPageDisplayed());
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Every case starts the scene anew, so nothing opened or played in the one before carries
        // over.
        Start();
        host.StepSeconds(0.4f);
        c.open();
        ASSERT_TRUE(c.shown());
        Back();
        EXPECT_FALSE(c.shown());
        c.afterBack();
        Back();
        EXPECT_EQ(GameController::CurrentLevelIndex(), 0) << "a press with nothing open changes nothing";
    }
}

TEST_F(BackKeyTest, OnTheBareBoardChangesNothing)
{
    const glm::ivec2 hole = CellBehaviour::EmptyCellPosition();
    // Pressed on the start screen first and again after a move, since the key must neither begin
    // play nor take the move back.
    Back();
    EXPECT_TRUE(Menu().IsPageDisplayed());
    EXPECT_TRUE(LevelController::isStart);
    Swipe({-1, 0});
    ASSERT_TRUE(WaitForInput());
    const glm::ivec2 moved = CellBehaviour::EmptyCellPosition();
    // Without a real move, the comparison after the second press would prove nothing.
    ASSERT_NE(moved, hole);
    Back();
    EXPECT_EQ(CellBehaviour::EmptyCellPosition(), moved);
    EXPECT_TRUE(InGameButtonsShown());
    EXPECT_EQ(GameController::CurrentLevelIndex(), 0);
    EXPECT_FALSE(host.QuitRequested());
}

// The swipe that closes a popup is the player's way of putting it away, not a move.
TEST_F(BackKeyTest, ASwipeThatClosesTheSettingsWindowMovesNoTile)
{
    const glm::ivec2 hole = CellBehaviour::EmptyCellPosition();
    OpenSettings();
    ASSERT_TRUE(SettingsPanel::IsWindowOpen());
    // The same swipe is repeated after the window has closed and does move a tile then, so it is
    // the open window that holds this one back, not a blocked direction.
    Swipe({-1, 0});
    host.StepSeconds(0.5f);
    EXPECT_FALSE(SettingsPanel::IsWindowOpen());
    EXPECT_EQ(CellBehaviour::EmptyCellPosition(), hole);
    EXPECT_TRUE(LevelController::isStart);
    // The next swipe is a move again.
    Swipe({-1, 0});
    ASSERT_TRUE(WaitForInput());
    EXPECT_NE(CellBehaviour::EmptyCellPosition(), hole);
}

} // namespace

// A swipe that starts beside a popup does what a tap there does wherever it ends, on the popup
// too, and moves no tile: beside the settings window it closes it; the leaderboard, the hint's
// video offer and the store stay, since their shade takes a press and does nothing with it.
TEST_F(BackKeyTest, ASwipeFromBesideAPopupDoesWhatATapThereDoesWhereverItEnds)
{
    // The popup getters hand out const objects while Ensure wants a mutable one, hence the cast.
    const auto rect = [](const Engine::SceneObject& object)
    { return Engine::UI::RectTransform::Ensure(const_cast<Engine::SceneObject&>(object)).WorldRect(); };
    struct Case
    {
        const char* what;
        std::function<void()> open;
        std::function<bool()> shown;
        std::function<const Engine::SceneObject&()> popup; // what "on it" means
        // Both points must lie outside the popup, which is asserted before the drag. They are 150
        // units apart: from y 560 to 410 in the first three cases, from x 180 to 330 for the
        // store.
        glm::vec2 from, besideTo;
        bool closes;
    };
    const Case cases[] = {
        {"the settings window", [&] { OpenSettings(); }, [] { return SettingsPanel::IsWindowOpen(); },
         [&]() -> const Engine::SceneObject& { return *host.Get<SettingsPanel>()->window; }, {40, 560}, {40, 410},
         true},
        {"the leaderboard", [&] { OpenLeaderboard(); }, [&] { return LeaderboardShown(); },
         [&]() -> const Engine::SceneObject& { return *host.Get<MyPHB>()->Object().Find("Window"); }, {20, 560},
         {20, 410}, false},
        {"the hint's video offer", [&] { OpenHintOffer(); },
         [] { return HintController::instance->offerPanel->ActiveSelf(); },
         [&]() -> const Engine::SceneObject& { return *HintController::instance->offerPanel->Find("Card"); },
         {20, 560}, {20, 410}, false},
        {"the store", [&] { OpenStore(); }, [] { return Store().IsPageDisplayed(); },
         [&]() -> const Engine::SceneObject& { return Store().scrollView->Object(); }, {180, 50},
         {330, 50}, false},
    };
    // Each popup is tried twice, with the same starting point and only the end differing, which
    // shows that where the swipe begins decides the outcome.
    for (const Case& c : cases)
        for (const bool endsOnIt : {false, true})
        {
            SCOPED_TRACE(std::string(c.what) + (endsOnIt ? ", ending on it" : ", ending beside it"));
            Start();
            host.StepSeconds(0.4f);
            c.open();
            ASSERT_TRUE(c.shown());
            // Measured after opening, so the centre used as the drag's end is that of the popup as
            // it stands on screen.
            const Engine::UI::Rect on = rect(c.popup());
            ASSERT_FALSE(on.Contains(c.from));
            ASSERT_FALSE(on.Contains(c.besideTo));
            const glm::ivec2 hole = CellBehaviour::EmptyCellPosition();
            // The hint offer is opened after play has begun and the others from the start screen,
            // so the flag is compared with its value before the drag instead of with true.
            const bool unstarted = LevelController::isStart;

            host.Drag(c.from, endsOnIt ? on.Center() : c.besideTo, 8);
            host.StepSeconds(0.5f);
            // For the settings window closes is true, so shown must now be false; for the other
            // three it is false and they must still be showing.
            EXPECT_EQ(c.shown(), !c.closes);
            EXPECT_EQ(CellBehaviour::EmptyCellPosition(), hole) << "no tile moved";
            EXPECT_EQ(LevelController::isStart, unstarted);
        }
}

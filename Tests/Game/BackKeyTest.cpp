#include "Core/Currencies/CurrenciesController.h"
#include "Core/UI/SettingsPanel.h"
#include "Engine/Input.h"
#include "Extra Components/Modules/Store/Scripts/UI/UIStorePage.h"
#include "Scripts/AdNetworkScreen.h"
#include "Scripts/phb/MyPHB.h"
#include "Tests/Game/GameSceneFixture.h"

#include <functional>

namespace
{

using Core::SettingsPanel;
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
        OpenStore();
        Press(*Store().coinsForAdsButton);
    }
    void Back()
    {
        host.PressKey(Engine::Key::Escape);
        host.StepSeconds(1.0f);
    }
};

TEST_F(BackKeyTest, ClosesTheTopmostThingThePlayerOpenedAndOnlyThat)
{
    struct Case
    {
        const char* what;
        std::function<void()> open;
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
             Back();
             EXPECT_FALSE(Store().IsPageDisplayed()) << "a second press closes the store";
             EXPECT_TRUE(Menu().IsPageDisplayed());
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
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
    Back();
    EXPECT_TRUE(Menu().IsPageDisplayed());
    EXPECT_TRUE(LevelController::isStart);
    Swipe({-1, 0});
    ASSERT_TRUE(WaitForInput());
    const glm::ivec2 moved = CellBehaviour::EmptyCellPosition();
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

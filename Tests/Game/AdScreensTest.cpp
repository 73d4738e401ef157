/*
 * Plays the ad screens inside the full game scene, using swipes, presses and elapsed time as input
 * and reading the screen's widgets as output. The skip button leads to a video, whose full run
 * moves the game on one level, while closing it early or having no video leaves the level alone.
 * The banner is checked on its own for place, closing and showing again.
 */
#include "Engine/Input.h"
#include "Scripts/AdNetworkScreen.h"
#include "Scripts/AdService.h"
#include "Tests/Game/GameSceneFixture.h"

namespace
{

// The stand-in's screens in the game scene, watched as a player watches them.
class AdScreensTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        // The base class has to set up the scene before play can start and the screen can be
        // looked up.
        GameSceneTest::SetUp();
        Start();
        screen = host.Get<AdNetworkScreen>();
        ASSERT_NE(screen, nullptr);
    }
    // Starts play without solving the first level, so the skip button shows, and presses it.
    void PressSkip()
    {
        host.StepSeconds(0.5f);
        Swipe({-1, 0});
        host.StepSeconds(0.5f);
        Press(*GamePage().skipButton);
    }
    bool VideoShown() const { return screen->videoPage->ActiveInHierarchy(); }

    AdNetworkScreen* screen = nullptr;
};

TEST_F(AdScreensTest, ASkipVideoCountsDownOnScreenAndSkipsOneLevelWhenItEnds)
{
    PressSkip();
    ASSERT_TRUE(VideoShown());
    EXPECT_EQ(screen->countdownText->GetText(), "5 秒后获得奖励");
    host.StepSeconds(2.5f);
    EXPECT_TRUE(VideoShown());
    // Of 5 seconds, 2.5 are left, and the text rounds up to 3; the bar stands at half its width.
    EXPECT_EQ(screen->countdownText->GetText(), "3 秒后获得奖励");
    EXPECT_NEAR(screen->progressFill->SizeDelta().x, screen->progressWidth * 0.5f,
                screen->progressWidth * 0.05f);
    EXPECT_EQ(GameController::CurrentLevelIndex(), 0);
    // A swipe on the video is not a move on the board under it.
    const glm::ivec2 hole = CellBehaviour::EmptyCellPosition();
    Swipe({1, 0});
    EXPECT_EQ(CellBehaviour::EmptyCellPosition(), hole);
    // Together with the 2.5 s above this passes the 5 s length.
    host.StepSeconds(2.6f);
    EXPECT_FALSE(VideoShown());
    ASSERT_TRUE(WaitForLevel(1));
    // Waits on to show that the reward skips one level and not a second.
    host.StepSeconds(3.0f);
    EXPECT_EQ(GameController::CurrentLevelIndex(), 1);
}

TEST_F(AdScreensTest, ClosingTheVideoEarlyGivesNothing)
{
    PressSkip();
    host.StepSeconds(2.0f);
    Press(*screen->closeButton);
    EXPECT_FALSE(VideoShown());
    EXPECT_EQ(AdNetwork::Instance().Video(), AdNetwork::VideoState::None);
    // Goes well past the moment at which the video would have ended, so a countdown still running
    // would show up as a reward.
    host.StepSeconds(6.0f);
    EXPECT_EQ(GameController::CurrentLevelIndex(), 0);
    // Loading a board leaves isStart true, so false here speaks against a reload.
    EXPECT_FALSE(LevelController::isStart);
}

TEST_F(AdScreensTest, WithLoadsFailingThereIsNoVideoOnlyANoteAndNoBanner)
{
    AdNetwork::Instance().SetLoadsFail(true);
    // Both ads are asked for again after the switch, so that failed loads take the place of what
    // was loaded during set-up.
    AdService::Find(Board())->LoadRewardAd();
    AdService::Find(Board())->LoadExpressBannerAd();
    host.Step(2);
    PressSkip();
    EXPECT_FALSE(VideoShown());
    EXPECT_TRUE(screen->notice->ActiveInHierarchy());
    EXPECT_FALSE(screen->banner->ActiveInHierarchy());
    host.StepSeconds(AdNetworkScreen::NOTICE_SECONDS + 0.1f);
    EXPECT_FALSE(screen->notice->ActiveInHierarchy());
    EXPECT_EQ(GameController::CurrentLevelIndex(), 0);
}

TEST_F(AdScreensTest, TheBannerShowsAtTheFootOnceLoadedAndItsCrossPutsItAwayUntilTheNextShow)
{
    host.Step(2);
    ASSERT_EQ(AdNetwork::Instance().Banner(), AdNetwork::BannerState::Shown);
    ASSERT_TRUE(screen->banner->ActiveInHierarchy());
    const auto rect = Engine::UI::RectTransform::Ensure(*screen->banner).WorldRect();
    // y counts upwards, so a lower edge at 0 is the foot of the screen.
    EXPECT_NEAR(rect.YMin(), 0.0f, 1.0f);
    EXPECT_NEAR(rect.width, static_cast<float>(Engine::Screen::Width()), 1.0f);
    Press(*screen->bannerCloseButton);
    EXPECT_FALSE(screen->banner->ActiveInHierarchy());
    // Shows the banner without a new load: the cross only hid it.
    AdService::Find(Board())->ShowExpressBannerAd();
    host.Step();
    EXPECT_TRUE(screen->banner->ActiveInHierarchy());
}

} // namespace

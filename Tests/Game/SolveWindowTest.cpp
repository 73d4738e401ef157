#include "Core/Pool/Pool.h"
#include "Core/UI/SettingsPanel.h"
#include "Engine/Animator.h"
#include "Engine/Input.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/PoolsHandler.h"
#include "Project Data/Game/Scripts/GamePlay/Game/EnvironmentSkinBehavior.h"
#include "Project Data/Game/Scripts/GamePlay/Game/RailsBehaviour.h"
#include "Scripts/AdNetworkScreen.h"
#include "Tests/Game/GameSceneFixture.h"

#include <glm/geometric.hpp>

#include <functional>
#include <string>

namespace
{

using namespace Pomora::Orevane;

// What the board holds of itself once it has settled: every rail tile and every approach and
// exit piece with its shape on at full size, and the skin's landmark on a static tile.
struct Whole
{
    int railTiles = 0;
    int railTilesDrawn = 0;
    int trackPieces = 0;
    int trackPiecesDrawn = 0;
    bool landmarkOnStaticTile = false;
};

bool Drawn(const RailsBehaviour& rails)
{
    const Engine::SceneObject* shapes[] = {rails.cross3Ref, rails.cross4Ref, rails.straightRef,
                                           rails.turnRef};
    const int shown = static_cast<int>(
        std::count_if(std::begin(shapes), std::end(shapes), [](auto* s) { return s->ActiveInHierarchy(); }));
    return rails.Object().ActiveInHierarchy() && rails.currentRailsType != Rails::None && shown == 1 &&
           glm::distance(rails.Object().LossyScale(), glm::vec3(1.0f)) < 0.01f;
}

Whole Survey(const LevelController& board)
{
    Whole whole;
    for (int x = 0; x < board.level.size.x; ++x)
        for (int z = 0; z < board.level.size.y; ++z)
        {
            const CellBehaviour& cell = board.CellAt({x, z});
            if (cell.Type() != CellType::Rails) continue;
            ++whole.railTiles;
            whole.railTilesDrawn += Drawn(*cell.railsBehaviourRef);
        }
    for (const Engine::SceneObject* piece : PoolsHandler::railsPool->Objects())
    {
        if (!piece->ActiveSelf()) continue;
        ++whole.trackPieces;
        whole.trackPiecesDrawn += Drawn(*piece->GetComponent<RailsBehaviour>());
    }
    const Engine::SceneObject& skin = LevelController::EnvironmentSkin()->Object();
    const auto* holder = skin.Parent() ? skin.Parent()->GetComponent<CellBehaviour>() : nullptr;
    whole.landmarkOnStaticTile = skin.ActiveInHierarchy() && holder && holder->Type() == CellType::Static &&
                                 glm::distance(skin.LossyScale(), glm::vec3(1.0f)) < 0.01f;
    return whole;
}

enum class Pressed
{
    Restart,
    Skip,
    Undo,
    Hint,
    Store,
    Leaderboard,
    Settings,
    BackKey
};

std::string Name(Pressed button)
{
    switch (button)
    {
    case Pressed::Restart:
        return "Restart";
    case Pressed::Skip:
        return "Skip";
    case Pressed::Undo:
        return "Undo";
    case Pressed::Hint:
        return "Hint";
    case Pressed::Store:
        return "Store";
    case Pressed::Leaderboard:
        return "Leaderboard";
    case Pressed::Settings:
        return "Settings";
    case Pressed::BackKey:
        return "BackKey";
    }
    return "";
}

// From the winning swipe until the next level is built, every button of the screen is
// pressed where the player sees it (and the back key), at moments across the whole solve.
class SolveWindow : public GameSceneTest, public ::testing::WithParamInterface<Pressed>
{
protected:
    // A fresh game on saves of its own, on the first level, its first swipe (right) the winning one.
    void Begin(const std::string& run)
    {
        Quit();
        const std::filesystem::path saves = folder.Path() / run;
        std::filesystem::create_directories(saves);
        Engine::Storage::SetFolder(saves);
        AdNetwork::Instance().Reset();
        Start();
        host.StepSeconds(1.0f);
    }
    // Frames from the release of the winning swipe until the next level is built.
    int MeasureSolve()
    {
        Begin("measure");
        Swipe({1, 0});
        int frames = 0;
        while (GameController::CurrentLevelIndex() == 0 && frames < 1200)
        {
            host.Step();
            ++frames;
        }
        return frames;
    }
    Engine::UI::Button& ButtonOf(Pressed button)
    {
        switch (button)
        {
        case Pressed::Restart:
            return *GamePage().reloadButton;
        case Pressed::Skip:
            return *GamePage().skipButton;
        case Pressed::Undo:
            return *GamePage().undoButton;
        case Pressed::Hint:
            return *host.Find("HintButton")->GetComponent<Engine::UI::Button>();
        case Pressed::Store:
            return *Menu().storeButton;
        case Pressed::Leaderboard:
            return *host.Find("LeaderboardButton")->GetComponent<Engine::UI::Button>();
        case Pressed::Settings:
            return *host.Get<Core::SettingsPanel>()->button;
        case Pressed::BackKey:
            break;
        }
        throw std::logic_error("no such button");
    }
    void Push(Pressed button)
    {
        if (button == Pressed::BackKey)
            host.PressKey(Engine::Key::Escape);
        else
            Press(ButtonOf(button));
    }
};

TEST_P(SolveWindow, APressAnywhereInTheSolveAdvancesOneLevelPaysOnceAndLeavesTheNextBoardWhole)
{
    const int solve = MeasureSolve();
    ASSERT_EQ(GameController::CurrentLevelIndex(), 1);
    ASSERT_GT(solve, 120) << "the solve plays out over seconds";
    const int reward = LevelController::RewardPerLevel();

    for (int at : {1, 3, 6, 9, 14, 24, 33, 60, solve / 2, solve - 60, solve - 20, solve - 1})
    {
        SCOPED_TRACE(Name(GetParam()) + " pressed " + std::to_string(at) + " frames after the winning swipe");
        Begin(Name(GetParam()) + std::to_string(at));
        Swipe({1, 0});
        host.Step(at - 1);
        Push(GetParam());
        EXPECT_NE(AdNetwork::Instance().Video(), AdNetwork::VideoState::Playing) << "no video mid-solve";

        ASSERT_TRUE(WaitForLevel(1));
        // Long enough for any video to have ended and any second solve to have come.
        host.StepSeconds(6.0f);
        EXPECT_EQ(GameController::CurrentLevelIndex(), 1);
        EXPECT_EQ(GameController::Coins(), reward);
        EXPECT_FALSE(LevelController::IsLevelCompleting());
        EXPECT_TRUE(LevelController::IsWaitingForMove());

        const Whole whole = Survey(Board());
        EXPECT_GT(whole.railTiles, 0);
        EXPECT_EQ(whole.railTilesDrawn, whole.railTiles);
        EXPECT_GT(whole.trackPieces, 0);
        EXPECT_EQ(whole.trackPiecesDrawn, whole.trackPieces);
        EXPECT_TRUE(whole.landmarkOnStaticTile);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryButton, SolveWindow,
                         ::testing::Values(Pressed::Restart, Pressed::Skip, Pressed::Undo, Pressed::Hint,
                                           Pressed::Store, Pressed::Leaderboard, Pressed::Settings,
                                           Pressed::BackKey),
                         [](const auto& info) { return Name(info.param); });

class SolveAndSkip : public GameSceneTest
{
};

// The skip video opened first and the solve came through as it opened: the video plays on
// through the solve and the next level, and its end skips nothing more.
TEST_F(SolveAndSkip, AVideoPlayingWhenTheLevelIsSolvedEndsWithOneLevelAdvanced)
{
    Start();
    host.StepSeconds(1.0f);
    Swipe({-1, 0});
    ASSERT_TRUE(WaitForInput());
    Swipe({1, 0});
    ASSERT_TRUE(WaitForInput());
    Press(*GamePage().skipButton);
    ASSERT_EQ(AdNetwork::Instance().Video(), AdNetwork::VideoState::Playing);
    Board().OnSwipe({1, 0}); // the winning swipe, as the video came up
    host.Step(2);
    ASSERT_FALSE(Board().isTouchActive);

    ASSERT_TRUE(WaitForLevel(1));
    EXPECT_EQ(AdNetwork::Instance().Video(), AdNetwork::VideoState::Playing)
        << "the next level's load ends no video";
    EXPECT_TRUE(host.Get<AdNetworkScreen>()->videoPage->ActiveInHierarchy());
    ASSERT_TRUE(
        host.StepUntil([] { return AdNetwork::Instance().Video() != AdNetwork::VideoState::Playing; }, 600));
    host.StepSeconds(3.0f);
    EXPECT_EQ(GameController::CurrentLevelIndex(), 1);
    EXPECT_EQ(GameController::Coins(), LevelController::RewardPerLevel());
    EXPECT_EQ(AdNetwork::Instance().Video(), AdNetwork::VideoState::Ready)
        << "the next video loaded after it";
}

} // namespace

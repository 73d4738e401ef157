#include "Engine/Animator.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/CameraController.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/PlayerController.h"
#include "Project Data/Game/Scripts/GamePlay/Game/MineBehaviour.h"
#include "Project Data/Game/Scripts/GamePlay/Game/RailsBehaviour.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/RailsTiling.h"
#include "Tests/Game/GameSceneFixture.h"

#include <cmath>

using namespace Pomora::Orevane;

namespace
{

class PlaythroughTest : public GameSceneTest
{
protected:
    CellBehaviour& Cell(glm::ivec2 at) const { return Board().CellAt(at); }

    // Every rail tile shows the shape and angle the tiling table gives for the board as it is.
    void ExpectTrackFollowsTheTable() const
    {
        const Level& level = Board().level;
        auto isRails = [this](glm::ivec2 at) { return Cell(at).Type() == CellType::Rails; };
        for (int x = 0; x < level.size.x; ++x)
            for (int z = 0; z < level.size.y; ++z)
            {
                CellBehaviour& cell = Cell({x, z});
                if (cell.Type() != CellType::Rails || cell.IsMine()) continue;
                SCOPED_TRACE("cell " + std::to_string(x) + "," + std::to_string(z));
                RailsTile expected = TileForArms(ArmsAt(level, {x, z}, isRails));
                RailsBehaviour& rails = *cell.railsBehaviourRef;
                EXPECT_EQ(rails.currentRailsType, expected.shape);
                float angle = std::fmod(rails.Object().EulerAngles().y + 360.0f, 360.0f);
                EXPECT_NEAR(std::fmod(std::abs(angle - static_cast<float>(expected.angle)), 360.0f), 0.0f,
                            0.5f);
            }
    }

    // Steps until the completion sequence has begun: the cheer is the first thing it does.
    float WaitForCheer()
    {
        int cheers = Played("Cheer");
        EXPECT_TRUE(host.StepUntil([&] { return Played("Cheer") > cheers; }, 120));
        return Engine::Time::Time();
    }

    static float Yaw(const MineBehaviour& mine)
    {
        return std::fmod(mine.Object().LocalEulerAngles().y + 360.0f, 360.0f);
    }
};

TEST_F(PlaythroughTest, TwoLevelsPlayedByDragsFromTheFirstTapToTheNextBoard)
{
    Start();
    // Level 1: one swipe right solves it.
    Swipe({1, 0});
    const float begun = WaitForCheer();
    ASSERT_TRUE(WaitForLevel(1));
    EXPECT_EQ(GameController::Coins(), 5);
    EXPECT_EQ(Label(), "关卡 2");
    EXPECT_EQ(Board().level.size, glm::ivec2(3, 4));
    EXPECT_GT(Engine::Time::Time() - begun, 1.5f);

    // Level 2: the gold bar level. The camera travels to it instead of jumping.
    Engine::SceneObject& camera = CameraController::instance->Object();
    const glm::vec3 arrivedFrom = camera.Position();
    host.StepSeconds(1.0f);
    EXPECT_GT(glm::distance(camera.Position(), arrivedFrom), 0.05f) << "the camera should still travel";
    host.StepSeconds(2.0f);
    const glm::vec3 framed = camera.Position();
    host.Step();
    EXPECT_EQ(camera.Position(), framed);

    EXPECT_TRUE(LevelController::isStart);
    EXPECT_TRUE(GamePage().goldTutorialPanel->ActiveSelf());
    EXPECT_FALSE(InGameButtonsShown());
    ExpectTrackFollowsTheTable();

    // A swipe down would move the gold cell: refused, but it still is the first tap.
    const glm::ivec2 hole = CellBehaviour::EmptyCellPosition();
    Swipe({0, -1});
    host.Step();
    EXPECT_FALSE(LevelController::isStart);
    EXPECT_FALSE(Menu().IsPageDisplayed());
    EXPECT_TRUE(InGameButtonsShown());
    EXPECT_FALSE(GamePage().goldTutorialPanel->ActiveSelf());
    EXPECT_EQ(CellBehaviour::EmptyCellPosition(), hole);
    EXPECT_TRUE(Board().isTouchActive);

    // The rail tile left of the hole slides in: the field swaps at once, the tile glides.
    CellBehaviour& tile = Cell(hole + glm::ivec2(-1, 0));
    const int swipes = Played("Swipe");
    glm::vec2 middle(270.0f, 480.0f);
    host.Press(middle);
    host.Step();
    for (int i = 1; i <= 4 && &Cell(hole) != &tile; ++i)
    {
        host.MoveMouse(middle + glm::vec2(40.0f * i, 0.0f));
        host.Step();
    }
    ASSERT_EQ(&Cell(hole), &tile);
    EXPECT_EQ(CellBehaviour::EmptyCellPosition(), hole + glm::ivec2(-1, 0));
    EXPECT_EQ(Played("Swipe"), swipes + 1);
    EXPECT_FALSE(Board().isTouchActive);
    EXPECT_NEAR(tile.Object().Position().x, static_cast<float>(hole.x - 1), 0.5f);
    ExpectTrackFollowsTheTable();
    host.Release();

    // The slide solves the level: the completion page shows from 0.5 s until the ride ends,
    // and the coins come in once, when the first of ten lands.
    const float start = WaitForCheer();
    EXPECT_EQ(tile.Object().Position(), glm::vec3(hole.x, 0.0f, hole.y)) << "snapped after its slide";
    const glm::vec3 exitEnd = Board().playerFinalPath.back();
    Engine::SceneObject& cart = PlayerController::instance->Object();
    glm::vec3 cartWhenHidden{-100.0f};
    float shown = -1.0f, hidden = -1.0f, paid = -1.0f;
    int coinsSeen = GameController::Coins();
    const int coinSounds = Played("CoinCollect");
    ASSERT_TRUE(host.StepUntil(
        [&]
        {
            float t = Engine::Time::Time() - start;
            if (shown < 0.0f && CompletePage().IsPageDisplayed()) shown = t;
            if (shown >= 0.0f && hidden < 0.0f && !CompletePage().IsPageDisplayed())
            {
                hidden = t;
                cartWhenHidden = cart.Position();
            }
            if (GameController::Coins() != coinsSeen)
            {
                EXPECT_LT(paid, 0.0f) << "paid twice";
                EXPECT_EQ(GameController::Coins(), coinsSeen + 5);
                coinsSeen = GameController::Coins();
                paid = t;
            }
            return GameController::CurrentLevelIndex() == 2;
        },
        1200));
    EXPECT_NEAR(shown, 0.5f, 0.02f);
    // Reward count-up and push (0.3 + 0.3 + 0.4 s), then at least 1.2 s of flight.
    EXPECT_GT(paid, shown + 2.1f);
    EXPECT_EQ(Played("CoinCollect") - coinSounds, 10);
    EXPECT_EQ(GameController::Coins(), 10);
    // The page goes when the cart reaches the end of the exit rails; the next board comes 1 s on.
    EXPECT_LT(glm::distance(cartWhenHidden, exitEnd), 0.05f);
    EXPECT_NEAR(Engine::Time::Time() - start - hidden, 1.0f, 0.05f);
    EXPECT_EQ(Label(), "关卡 3");
    EXPECT_EQ(Board().level.size, glm::ivec2(4, 3));
    EXPECT_TRUE(LevelController::isStart);
}

TEST_F(PlaythroughTest, ARouteThroughTheTunnelTakesTheMineRideAndTheLastLevelWrapsToTheFirst)
{
    Start();
    GameController::SetCurrentLevelDev(2);
    GameController::LoadLevelDev();
    host.StepSeconds(1.0f);
    ASSERT_TRUE(Board().hasMines);
    MineBehaviour& mineA = *MineBehaviour::mineOneRef;
    MineBehaviour& mineB = *MineBehaviour::mineTwoRef;
    auto mineAt = [&](glm::ivec2 at) -> MineBehaviour&
    { return mineA.IndexPosition() == at ? mineA : mineB; };

    // The swipe left both starts the level and slides the rail tile in below the top-left mine.
    Swipe({-1, 0});
    const float start = WaitForCheer();
    // After the slide each mine faces its first rail neighbour: down for (0,2), up for (3,0).
    EXPECT_NEAR(Yaw(mineAt({0, 2})), 0.0f, 0.5f);
    EXPECT_NEAR(Yaw(mineAt({3, 0})), 180.0f, 0.5f);

    // The cart dives into one mouth and comes out of the other.
    Engine::SceneObject& cart = PlayerController::instance->Object();
    glm::vec3 last = cart.Position();
    bool jumped = false;
    ASSERT_TRUE(host.StepUntil(
        [&]
        {
            glm::vec3 now = cart.Position();
            if (glm::distance(now, glm::vec3(0, 0, 2)) < 0.01f &&
                glm::distance(last, glm::vec3(3, 0, 0)) < 0.01f)
                jumped = true;
            if (glm::distance(now, glm::vec3(3, 0, 0)) < 0.01f &&
                glm::distance(last, glm::vec3(0, 0, 2)) < 0.01f)
                jumped = true;
            last = now;
            return GameController::CurrentLevelIndex() == 3;
        },
        1200));
    EXPECT_TRUE(jumped);
    EXPECT_GT(Engine::Time::Time() - start, 1.5f);

    // Index 3 of three levels is the first level again; the number shown keeps growing.
    EXPECT_EQ(Label(), "关卡 4");
    EXPECT_EQ(Board().level.size, glm::ivec2(3, 3));
    EXPECT_EQ(GameController::Coins(), 5);
}

// The start screen reacts to the finger going down, not to it being lifted again.
TEST_F(PlaythroughTest, APressOnTheStartScreenStartsTheLevelWhileTheFingerIsDown)
{
    Start();
    host.StepSeconds(1.0f);
    ASSERT_TRUE(LevelController::isStart);
    host.Press({270.0f, 480.0f});
    host.Step();
    EXPECT_FALSE(LevelController::isStart);
    EXPECT_FALSE(Menu().IsPageDisplayed());
    host.Release();
    host.Step();
    EXPECT_FALSE(LevelController::isStart);
}

TEST_F(PlaythroughTest, ALevelSolvedAsLaidOutCompletesOnTheFirstTap)
{
    Start(Levels("solved_first.json"));
    host.StepSeconds(1.0f);
    EXPECT_TRUE(LevelController::isStart);
    EXPECT_EQ(Played("Cheer"), 0);
    host.Click({270.0f, 480.0f});
    EXPECT_TRUE(host.StepUntil([this] { return Played("Cheer") == 1; }, 10));
    EXPECT_FALSE(LevelController::isStart);
    EXPECT_FALSE(Board().isTouchActive);
    ASSERT_TRUE(WaitForLevel(1));
    EXPECT_EQ(GameController::Coins(), 5);
}

} // namespace

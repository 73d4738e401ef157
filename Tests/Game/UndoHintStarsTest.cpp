#include "Core/Localization/Texts.h"
#include "Engine/Log.h"
#include "Engine/UI/Image.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/HintController.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/LevelStars.h"
#include "Project Data/Game/Scripts/GamePlay/Game/MineBehaviour.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/HintSolver.h"
#include "Scripts/AdService.h"
#include "Tests/Game/GameSceneFixture.h"
#include "Tests/Solver/Boards.h"

#include <chrono>
#include <optional>
#include <random>
#include <thread>

namespace
{

using namespace Pomora::Orevane;

class UndoHintStars : public GameSceneTest
{
protected:
    static HintController& Hints() { return *HintController::instance; }

    // The board's cell types and the mines' facings, as a swipe leaves them.
    std::vector<std::int32_t> Arrangement() const
    {
        std::vector<std::int32_t> cells;
        for (const Level::IntArray& column : ArrangementTable(*Board().playgroud))
            cells.insert(cells.end(), column.ints.begin(), column.ints.end());
        return cells;
    }
    void Play(glm::ivec2 direction)
    {
        Swipe(direction);
        ASSERT_TRUE(WaitForInput());
        host.Step(); // the page sees the board waiting
    }
    void Undo()
    {
        Press(*GamePage().undoButton);
        ASSERT_TRUE(WaitForInput());
        host.Step();
    }
    // The hint's search runs on a thread of its own: frames go on until it has answered.
    bool WaitForHint()
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (Hints().IsBusy() && std::chrono::steady_clock::now() < until)
        {
            host.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        host.Step();
        return !Hints().IsBusy();
    }
    void AskForHint()
    {
        Press(*GamePage().hintButton);
        ASSERT_TRUE(WaitForHint());
    }
    // The fewest swipes left from the board as it stands, after `more` swipes.
    std::size_t Fewest(std::vector<glm::ivec2> more = {}) const
    {
        std::vector<glm::ivec2> played = Board().playedSwipes;
        played.insert(played.end(), more.begin(), more.end());
        const HintSolver::Hint hint = HintSolver::Solve(Board().level, played);
        EXPECT_TRUE(hint.exact);
        return hint.swipes.size();
    }
    static std::string Caption() { return Hints().hintCaption->GetText(); }
    // A board with both mines and a gold bar, wandered on with coins to spend.
    void StartWandered(int coins, unsigned seed, int swipes)
    {
        Start(Levels("undo_levels.json"));
        GameController::SetCoins(coins);
        std::mt19937 random(seed);
        for (glm::ivec2 swipe : Boards::Wander(Board().level, swipes, random))
            Play(swipe);
    }
    // The facing a swipe gives a mine: towards its first rail neighbour below, right, left, up.
    std::optional<float> Facing(const MineBehaviour& mine) const
    {
        const glm::ivec2 at = mine.IndexPosition();
        const std::pair<glm::ivec2, float> sides[] = {{{0, -1}, 0.0f}, {{1, 0}, 270.0f}, {{-1, 0}, 90.0f}, {{0, 1}, 180.0f}};
        for (const auto& [step, angle] : sides)
        {
            const glm::ivec2 n = at + step;
            if (n.x >= 0 && n.y >= 0 && n.x < Board().level.size.x && n.y < Board().level.size.y &&
                Board().CellAt(n).Type() == CellType::Rails)
                return angle;
        }
        return std::nullopt;
    }
    void ExpectMinesFaceTheirRails()
    {
        for (const MineBehaviour* mine : {MineBehaviour::mineOneRef, MineBehaviour::mineTwoRef})
        {
            if (const std::optional<float> facing = Facing(*mine))
            {
                EXPECT_NEAR(mine->Object().LocalEulerAngles().y, *facing, 1e-3f);
            }
        }
    }
};

// Random walks on a board with both mines and a gold bar, taken back swipe by swipe: each undo
// leaves the arrangement the swipe before it left, with its sound and the mines turned again.
TEST_F(UndoHintStars, UndoTakesBackEverySwipeToTheArrangementBeforeIt)
{
    for (const int length : {1, 4, 9, 16})
    {
        SCOPED_TRACE("walk of " + std::to_string(length));
        Start(Levels("undo_levels.json"));
        std::mt19937 random(static_cast<unsigned>(length));
        const std::vector<glm::ivec2> walk = Boards::Wander(Board().level, length, random);
        ASSERT_EQ(walk.size(), static_cast<std::size_t>(length));
        std::vector<std::vector<std::int32_t>> before;
        for (glm::ivec2 swipe : walk)
        {
            before.push_back(Arrangement());
            Play(swipe);
        }
        EXPECT_EQ(Board().playedSwipes, walk);
        for (std::size_t k = walk.size(); k-- > 0;)
        {
            const int swipes = Played("Swipe");
            ASSERT_TRUE(GamePage().undoButton->IsInteractable());
            Undo();
            EXPECT_EQ(Arrangement(), before[k]) << "after undoing swipe " << k;
            EXPECT_EQ(Played("Swipe"), swipes + 1);
            ExpectMinesFaceTheirRails();
        }
        EXPECT_TRUE(Board().playedSwipes.empty());
        host.Step();
        EXPECT_FALSE(GamePage().undoButton->IsInteractable());
    }
}

TEST_F(UndoHintStars, UndoIsOffWhileATileSlidesAfterARestartAndFromTheWinningSwipe)
{
    Start(Levels("undo_levels.json"));
    std::mt19937 random(3);
    const glm::ivec2 first = Boards::Wander(Board().level, 1, random).front();
    Swipe(first);
    EXPECT_FALSE(Board().isTouchActive);
    EXPECT_FALSE(LevelController::CanUndo()); // the tile is still sliding
    Press(*GamePage().undoButton);
    ASSERT_TRUE(WaitForInput());
    EXPECT_EQ(Board().playedSwipes.size(), 1u);
    EXPECT_TRUE(LevelController::CanUndo());

    Press(*GamePage().reloadButton);
    host.Step();
    EXPECT_TRUE(Board().playedSwipes.empty());
    EXPECT_FALSE(LevelController::CanUndo());

    // The first level of the tests' own set wins with a right swipe.
    Start(Levels("three_levels.json"));
    Swipe({1, 0});
    ASSERT_TRUE(host.StepUntil([] { return LevelController::IsLevelCompleting(); }, 120));
    const std::vector<std::int32_t> solved = Arrangement();
    EXPECT_FALSE(LevelController::CanUndo());
    LevelController::UndoLastSwipe();
    host.StepSeconds(0.5f);
    EXPECT_EQ(Arrangement(), solved);
}

// The hint's swipe begins a line one shorter than the one from where the player stands, and
// each hint shown costs the price once.
TEST_F(UndoHintStars, AHintShowsTheNextSwipeOfAFewestLineAndEachCostsThePrice)
{
    StartWandered(50, 11, 6);
    const Level start = Board().level;
    const HintSolver::Hint before = HintSolver::Solve(start, Board().playedSwipes);
    ASSERT_TRUE(before.exact);

    AskForHint();
    ASSERT_TRUE(Hints().IsShowing());
    EXPECT_EQ(GameController::Coins(), 50 - Hints().hintPrice);
    std::vector<glm::ivec2> after = Board().playedSwipes;
    after.push_back(Hints().ShownSwipe());
    EXPECT_EQ(HintSolver::Solve(start, after).swipes.size() + 1, before.swipes.size());
    EXPECT_TRUE(Hints().glow->ActiveSelf());
    host.StepSeconds(HintController::SHOW_SECONDS + 0.2f);
    EXPECT_FALSE(Hints().IsShowing());
    EXPECT_FALSE(Hints().glow->ActiveSelf());

    // Again: the same answer, paid again; the swipe it names puts it away.
    AskForHint();
    ASSERT_TRUE(Hints().IsShowing());
    EXPECT_EQ(GameController::Coins(), 50 - 2 * Hints().hintPrice);
    Play(Hints().ShownSwipe());
    EXPECT_FALSE(Hints().IsShowing());

    // Too few coins: the video is offered and nothing is searched or paid.
    AskForHint();
    EXPECT_FALSE(Hints().IsShowing());
    EXPECT_TRUE(Hints().offerPanel->ActiveSelf());
    EXPECT_EQ(GameController::Coins(), 50 - 2 * Hints().hintPrice);
}

// A hint followed, or undone back to, or met again after a restart, is answered from what the
// hints before found: at once, with no busy moment. A swipe off the line is searched again.
// Each hint shown costs the price once.
TEST_F(UndoHintStars, TheNextHintAlongALineFollowedOrUndoneBackToIsShownAtOnce)
{
    StartWandered(200, 11, 6);
    const std::vector<glm::ivec2> asked = Board().playedSwipes;
    const std::string idle = Caption();
    int hints = 0;
    auto askAtOnce = [&]
    {
        Engine::Log::Clear();
        Press(*GamePage().hintButton);
        ++hints;
        EXPECT_FALSE(Hints().IsBusy());
        EXPECT_TRUE(Hints().IsShowing());
        EXPECT_EQ(Caption(), idle);
        EXPECT_TRUE(Engine::Log::Contains("; known already, no search"));
        EXPECT_EQ(GameController::Coins(), 200 - hints * Hints().hintPrice);
    };

    AskForHint();
    ++hints;
    ASSERT_TRUE(Hints().IsShowing());
    const glm::ivec2 first = Hints().ShownSwipe();
    const std::size_t left = Fewest();
    ASSERT_GT(left, 2u);

    Play(first);
    ASSERT_FALSE(Hints().IsShowing());
    askAtOnce();
    EXPECT_EQ(Fewest({Hints().ShownSwipe()}), left - 2);

    host.StepSeconds(HintController::SHOW_SECONDS + 0.2f);
    Undo();
    ASSERT_EQ(Board().playedSwipes, asked);
    askAtOnce();
    EXPECT_EQ(Hints().ShownSwipe(), first);

    host.StepSeconds(HintController::SHOW_SECONDS + 0.2f);
    glm::ivec2 off{0, 0};
    for (glm::ivec2 way : MoveSolver::Swipes())
        if (way != first && Board().IsMoveAlowed(way) && Fewest({way}) > 0) off = way;
    ASSERT_NE(off, glm::ivec2(0, 0));
    Play(off);
    Engine::Log::Clear();
    Press(*GamePage().hintButton);
    ++hints;
    EXPECT_TRUE(Hints().IsBusy());
    EXPECT_FALSE(Hints().IsShowing());
    EXPECT_EQ(Caption(), Core::Texts::Get("game.hintBusy"));
    ASSERT_TRUE(WaitForHint());
    EXPECT_TRUE(Hints().IsShowing());
    EXPECT_EQ(Caption(), idle);
    EXPECT_TRUE(Engine::Log::Contains(" arrangements searched"));
    EXPECT_EQ(Fewest({Hints().ShownSwipe()}) + 1, Fewest());
    EXPECT_EQ(GameController::Coins(), 200 - hints * Hints().hintPrice);

    Press(*GamePage().reloadButton);
    ASSERT_TRUE(WaitForInput());
    for (glm::ivec2 swipe : asked)
        Play(swipe);
    askAtOnce();
    EXPECT_EQ(Hints().ShownSwipe(), first);
}

// A restart while a hint is searched: the new board's button is not busy, and the answer,
// which holds for the level, is kept; the same arrangement reached again shows it at once.
TEST_F(UndoHintStars, ARestartDuringASearchLeavesTheButtonFreeAndKeepsTheAnswer)
{
    Start(Levels("far_levels.json")); // an 8 x 10 board, whose hints take a while
    ASSERT_GT(Hints().FewestSwipes(), 0);
    GameController::SetCoins(100);
    std::mt19937 random(150);
    const std::vector<glm::ivec2> walk = Boards::Wander(Board().level, 40, random);
    for (glm::ivec2 swipe : walk)
        Play(swipe);
    const std::string idle = Caption();
    Press(*GamePage().hintButton);
    ASSERT_TRUE(Hints().IsBusy());
    Press(*GamePage().reloadButton);
    EXPECT_FALSE(Hints().IsBusy());
    EXPECT_EQ(Caption(), idle);
    EXPECT_FALSE(Hints().IsShowing());
    EXPECT_EQ(GameController::Coins(), 100);

    ASSERT_TRUE(WaitForInput());
    for (glm::ivec2 swipe : walk)
        Play(swipe);
    Hints().FewestSwipes(); // waits for the search still running
    Press(*GamePage().hintButton);
    EXPECT_TRUE(Hints().IsShowing());
    EXPECT_FALSE(Hints().IsBusy());
    EXPECT_EQ(GameController::Coins(), 100 - Hints().hintPrice);
}

// The page's way, where there are no threads: the search goes on a slice a frame with the button
// busy, and shows what the search run in one go on the worker finds, charged once.
TEST_F(UndoHintStars, SlicedAHintIsSearchedOverManyFramesAndShowsTheSameSwipe)
{
    Start(Levels("far_levels.json")); // an 8 x 10 board, whose hints take a while
    const int fewest = Hints().FewestSwipes();
    ASSERT_GT(fewest, 0);
    Hints().sliceSearches = true;
    // A state a frame.
    Hints().sliceSeconds = 0.0;
    Hints().sliceStates = 1;
    GameController::SetCoins(100);
    std::mt19937 random(150);
    const std::vector<glm::ivec2> walk = Boards::Wander(Board().level, 40, random);
    const MoveSolver::Solution start = MoveSolver::Solve(Board().level, HintSolver::START_BOUND);
    const HintSolver::Hint whole = HintSolver::Solve(Board().level, walk, HintSolver::STATE_BOUND, &start.swipes);
    ASSERT_TRUE(whole.found);
    for (glm::ivec2 swipe : walk)
        Play(swipe);
    const std::string idle = Caption();
    Press(*GamePage().hintButton);
    int frames = 0;
    for (; Hints().IsBusy() && frames < 100000; ++frames)
    {
        host.Step();
        EXPECT_TRUE(!Hints().IsBusy() || Caption() != idle);
    }
    EXPECT_GT(frames, 10);
    ASSERT_TRUE(Hints().IsShowing());
    EXPECT_EQ(Hints().ShownSwipe(), whole.swipes.front());
    EXPECT_EQ(Caption(), idle);
    EXPECT_EQ(GameController::Coins(), 100 - Hints().hintPrice);
    EXPECT_EQ(Hints().FewestSwipes(), fewest);
}

TEST_F(UndoHintStars, AHintWithNothingToShowCostsNothing)
{
    Start(Levels("short_levels.json"));
    GameController::SetCoins(50);
    Play({-1, 0});
    AskForHint();
    EXPECT_FALSE(Hints().IsShowing());
    EXPECT_EQ(GameController::Coins(), 50);
}

TEST_F(UndoHintStars, AVideoWatchedToItsEndPaysForOneHint)
{
    Start(Levels("undo_levels.json"));
    AdNetwork& network = AdNetwork::Instance();
    AdService::Find(Board())->LoadRewardAd();
    host.Step();
    std::mt19937 random(5);
    for (glm::ivec2 swipe : Boards::Wander(Board().level, 3, random))
        Play(swipe);
    ASSERT_EQ(GameController::Coins(), 0);
    Press(*GamePage().hintButton);
    ASSERT_TRUE(Hints().offerPanel->ActiveSelf());
    Press(*Hints().watchButton);
    EXPECT_EQ(MyLodataData::MyAdsType, HintController::AD_PURPOSE);
    ASSERT_EQ(network.Video(), AdNetwork::VideoState::Playing);
    ASSERT_TRUE(network.CompleteVideo());
    host.Step();
    ASSERT_TRUE(WaitForHint());
    EXPECT_TRUE(Hints().IsShowing());
    EXPECT_EQ(GameController::Coins(), 0);

    // With no video to be had, the offer says so and stays.
    host.StepSeconds(HintController::SHOW_SECONDS + 0.2f);
    network.SetLoadsFail(true);
    network.Reset();
    Press(*GamePage().hintButton);
    Press(*Hints().watchButton);
    EXPECT_TRUE(Hints().offerPanel->ActiveSelf());
    EXPECT_EQ(Hints().offerText->GetText(), Core::Texts::Get("hint.noVideo"));
    EXPECT_NE(network.Video(), AdNetwork::VideoState::Playing);
    // Open, it holds the board still; the back key puts it away.
    const std::vector<std::int32_t> held = Arrangement();
    glm::ivec2 allowed{1, 0};
    for (glm::ivec2 way : {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)})
        if (Board().IsMoveAlowed(way)) allowed = way;
    ASSERT_TRUE(Board().IsMoveAlowed(allowed));
    Swipe(allowed);
    host.StepSeconds(0.5f);
    EXPECT_EQ(Arrangement(), held);
    host.PressKey(Engine::Key::Escape);
    host.Step();
    EXPECT_FALSE(Hints().offerPanel->ActiveSelf());
}

TEST_F(UndoHintStars, StarsAtTheFewestWithinHalfAsManyAgainAndPastIt)
{
    struct Case
    {
        int swipes, fewest, stars;
    };
    const Case cases[] = {{7, 7, 3}, {11, 7, 2}, {12, 7, 1}, {1, 1, 3}, {2, 1, 2}, {3, 1, 1},
                          {6, 4, 2}, {7, 4, 1}, {5, 0, 1}, {5, -1, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(LevelStars::Earned(c.swipes, c.fewest), c.stars) << c.swipes << " of " << c.fewest;
}

// A swipe taken back is no swipe: the first level solved after a wrong swipe and its undo is
// solved at its fewest. The best is kept, a skip earns none, and the start screen adds them up.
TEST_F(UndoHintStars, TheCompletionPageShowsTheStarsOfTheSwipesStandingAndTheBestIsKept)
{
    Start();
    Play({-1, 0});
    Undo();
    Swipe({1, 0});
    ASSERT_TRUE(host.StepUntil([this] { return CompletePage().Object().ActiveSelf(); }, 600));
    host.StepSeconds(1.0f);
    EXPECT_EQ(CompletePage().swipesText->GetText(), Core::Texts::Format("complete.swipesFewest", {"1", "1"}));
    EXPECT_EQ(CompletePage().stars[2]->Color().a, 1.0f);
    EXPECT_EQ(LevelStars::Best(0), 3);
    ASSERT_TRUE(WaitForLevel(1));

    // The second level skipped: none for it.
    AdService::Find(Board())->LoadRewardAd();
    host.Step();
    Play({-1, 0});
    Press(*GamePage().skipButton);
    ASSERT_TRUE(AdNetwork::Instance().CompleteVideo());
    ASSERT_TRUE(WaitForLevel(2));
    EXPECT_EQ(LevelStars::Best(1), 0);
    LevelStars::Record(0, 1);
    EXPECT_EQ(LevelStars::Best(0), 3);
    EXPECT_EQ(Menu().starsText->GetText(), "3");

    Start();
    EXPECT_EQ(LevelStars::Total(), 3);
}

} // namespace

/*
 * Drives the finish of a solved level through a headless game scene and checks it frame by frame:
 * tiles celebrating, the board fading, the complete page, the cart's ride, the scenery leaving and
 * the next board arriving. Each test writes its levels to disk, starts the game on them, taps once
 * and steps simulated time while sampling the live objects. The moment the cheer plays is the zero
 * of the clock, and the closing of the complete page marks the end of the ride. Much of what is
 * checked lasts a few frames, so flags and sets gather it inside the stepping predicates instead
 * of being read afterwards.
 */
#include "Core/Audio/AudioController.h"
#include "Core/Audio/Vibration.h"
#include "Core/Pool/Pool.h"
#include "Engine/Animator.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/ColorsController.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/PlayerController.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/PoolsHandler.h"
#include "Project Data/Game/Scripts/GamePlay/Game/EnvironmentBehaviour.h"
#include "Project Data/Game/Scripts/GamePlay/Game/EnvironmentSkinBehavior.h"
#include "Project Data/Game/Scripts/GamePlay/Game/GoldItemBehaviour.h"
#include "Project Data/Game/Scripts/GamePlay/Game/MineBehaviour.h"
#include "Project Data/Game/Scripts/GamePlay/Game/PathHighlight.h"
#include "Project Data/Game/Scripts/GamePlay/Game/RailsBehaviour.h"
#include "Project Data/Game/Scripts/GamePlay/Game/WorldGrid.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelFile.h"
#include "Tests/Game/GameSceneFixture.h"
#include "Tests/Solver/Boards.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <utility>

using namespace Pomora::Orevane;

namespace
{

// Gives the name of the clip now playing, or an empty string when there is none. The object must
// carry an Animator, as the component is dereferenced unchecked.
std::string ClipOf(const Engine::SceneObject& object)
{
    const Engine::AnimationClip* clip = object.GetComponent<Engine::Animator>()->CurrentClip();
    return clip ? clip->Name() : "";
}

// The completion sequence of boards that are solved as they are laid out, so that the first
// tap completes them.
class BoardCompletion : public GameSceneTest
{
protected:
    // The game plays these levels, in this order.
    void StartWith(const std::vector<Level>& levels)
    {
        // Each level gets its own file, and the list beside them holds bare file names in playing
        // order. Tests that call this once per case write over level0.json and levels.json each
        // time.
        const std::filesystem::path dir = folder.Path() / "levels";
        std::filesystem::create_directories(dir);
        nlohmann::json list = nlohmann::json::array();
        for (std::size_t i = 0; i < levels.size(); ++i)
        {
            const std::string name = "level" + std::to_string(i) + ".json";
            LevelFile::Write(levels[i], dir / name);
            list.push_back(name);
        }
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before Start is given the list.
        std::ofstream(dir / "levels.json") << list.dump();
        Start({dir / "levels.json", {}, {}});
    }

    // Taps once the approach is over; returns the time the sequence began.
    float TapAndWaitForCheer(float settle = 1.5f)
    {
        // A short settle puts the tap in the middle of the cart's approach; the default lets the
        // approach finish first.
        host.StepSeconds(settle);
        host.Press({270.0f, 480.0f});
        // The press is held until the cheer is heard, so the returned time is that of the first
        // frame on which the cheer has played. The check is an EXPECT because a fatal assertion
        // cannot be used in a function that returns a value.
        EXPECT_TRUE(host.StepUntil([this] { return Played("Cheer") == 1; }, 10));
        const float begun = Engine::Time::Time();
        host.Release();
        return begun;
    }

    PlayerController& Cart() const { return *PlayerController::instance; }
    // The route's lights that are on, by the grid cell they stand on.
    std::vector<glm::ivec2> Lights() const
    {
        std::vector<glm::ivec2> on;
        for (const PathHighlight* light : host.GetAll<PathHighlight>(false))
            on.push_back(GridIndexOf(light->Object().Position()));
        return on;
    }
    // Looks every grid position up afresh, the hole's included, so after a slide the list follows
    // the new arrangement.
    std::vector<CellBehaviour*> Tiles() const
    {
        std::vector<CellBehaviour*> tiles;
        for (int x = 0; x < Board().level.size.x; ++x)
            for (int z = 0; z < Board().level.size.y; ++z)
                tiles.push_back(&Board().CellAt({x, z}));
        return tiles;
    }
    // Compares lengths for exact equality, so it counts only requests made with the very value the
    // settings hold now.
    static int LongVibrations()
    {
        const float length = Core::AudioController::Settings().longVibration;
        const auto& requests = Core::Vibration::Requests();
        return static_cast<int>(std::count(requests.begin(), requests.end(), length));
    }
};

TEST_F(BoardCompletion, TheBoardCelebratesFadesRidesAndClearsOnItsClock)
{
    // Rows are drawn top first, so the last one is z = 0: the hole is at (0,0) and the rails fill
    // column x = 1 from the start (1,0) up to the finish (1,2). One level is enough to wait for
    // index 1 later, as the index moves on after the list's only entry.
    StartWith({Boards::MakeLevel({"s r s", "s r s", ". r s"}, {1, 0}, {1, 2})});
    // Drops whatever was requested during start-up, so that the counts below belong to the
    // sequence alone.
    Core::Vibration::ClearRequests();
    const float begun = TapAndWaitForCheer();
    const auto since = [&] { return Engine::Time::Time() - begun; };
    const ColorsController& colours = *ColorsController::instance;
    const EnvironmentSkinBehavior& skin = *LevelController::EnvironmentSkin();

    EXPECT_EQ(ClipOf(Board().CellAt({1, 1}).Object()), "Final") << "every tile celebrates at once";
    EXPECT_EQ(ClipOf(Board().CellAt({0, 2}).Object()), "Final");
    EXPECT_TRUE(CellBehaviour::emptyCell->meshRenderer->Object().ActiveSelf()) << "the hole is drawn again";

    // The sample times straddle each event with a little slack for the frame length: 0.28 s lies
    // just before the fade begins at 0.3 s, and 0.62 s just after it ends at 0.6 s.
    host.StepUntil([&] { return since() >= 0.28f; });
    EXPECT_EQ(colours.pathCellMaterial->Color(), skin.PathColor()) << "no fade before 0.3 s";
    // Halfway through the fade the colour has left its starting value while the page is still to
    // come; 0.45 s and 0.52 s close in on the page from both sides.
    host.StepUntil([&] { return since() >= 0.45f; });
    EXPECT_NE(colours.pathCellMaterial->Color(), skin.PathColor());
    EXPECT_FALSE(CompletePage().IsPageDisplayed());
    EXPECT_TRUE(GamePage().IsPageDisplayed());
    host.StepUntil([&] { return since() >= 0.52f; });
    EXPECT_TRUE(CompletePage().IsPageDisplayed());
    EXPECT_FALSE(GamePage().IsPageDisplayed());
    host.StepUntil([&] { return since() >= 0.62f; });
    EXPECT_EQ(colours.pathCellMaterial->Color(), skin.GroundColor()) << "faded out by 0.6 s";

    // The long buzz comes 0.3 s after the page.
    host.StepUntil([&] { return since() >= 0.77f; });
    EXPECT_EQ(LongVibrations(), 0);
    // With the page at about 0.5 s the buzz is due at 0.8 s, between the samples at 0.77 s and
    // 0.83 s.
    host.StepUntil([&] { return since() >= 0.83f; });
    EXPECT_EQ(LongVibrations(), 1);

    // At the end of the exit rails the scenery hides, and a second later the board is cleared.
    const glm::vec3 end = Board().playerFinalPath.back();
    // The page closes when the ride is over, which makes it the signal for the cart's arrival. The
    // end point was copied beforehand, so it stays valid whatever becomes of the path.
    ASSERT_TRUE(host.StepUntil([&] { return !CompletePage().IsPageDisplayed(); }, 600));
    EXPECT_LT(glm::distance(Cart().Object().Position(), end), 0.05f);
    // The pool also holds pieces that are not in use, so an inactive one passes and an active one
    // must be playing its hide clip.
    for (const Engine::SceneObject* piece : PoolsHandler::railsPool->Objects())
        EXPECT_TRUE(!piece->ActiveSelf() || ClipOf(*piece) == "Hide") << piece->Position().z;
    EXPECT_EQ(ClipOf(Board().CellAt({1, 0}).railsBehaviourRef->Object()), "Hide");
    const float hidden = since();
    ASSERT_TRUE(WaitForLevel(1));
    EXPECT_NEAR(since() - hidden, 1.0f, 0.05f);
    EXPECT_EQ(LongVibrations(), 1);
}

TEST_F(BoardCompletion, WithVibrationOffNothingBuzzes)
{
    StartWith({Boards::MakeLevel({"s r s", "s r s", ". r s"}, {1, 0}, {1, 2})});
    Core::AudioController::Settings().isVibrationEnabled = false;
    Core::Vibration::ClearRequests();
    TapAndWaitForCheer();
    ASSERT_TRUE(WaitForLevel(1));
    EXPECT_TRUE(Core::Vibration::Requests().empty());
    Core::AudioController::Settings().isVibrationEnabled = true;
}

TEST_F(BoardCompletion, MinesOnTheRouteTurnTowardsItAndTheCartTakesTheTunnel)
{
    // The route runs from the start (3,0) into the entrance beside it, out of the one at (1,2)
    // and on to the finish. The rail below (1,2) is a dead end off the route.
    StartWith({Boards::MakeLevel({"m x r r", //
                                  "m r m m", //
                                  ". m x r"},
                                 {3, 0}, {3, 2})});
    MineBehaviour& one = *MineBehaviour::mineOneRef;
    MineBehaviour& two = *MineBehaviour::mineTwoRef;
    // Which of the two references holds which entrance is not assumed; they are told apart by grid
    // cell, (1,2) for the top one and (2,0) for the bottom one.
    MineBehaviour& top = one.IndexPosition() == glm::ivec2(1, 2) ? one : two;
    MineBehaviour& bottom = &top == &one ? two : one;
    TapAndWaitForCheer();
    // An angle of 270 faces the neighbour at x + 1. The top entrance also has a rail below it at
    // (1,1), which would give 0, so 270 shows that the route decided the facing.
    EXPECT_NEAR(top.Object().LocalEulerAngles().y, 270.0f, 0.5f) << "towards (2,2), not the dead end below";
    EXPECT_NEAR(bottom.Object().LocalEulerAngles().y, 270.0f, 0.5f) << "towards the start";

    bool dived = false;
    glm::vec3 last = Cart().Object().Position();
    bool jumped = false;
    // The predicate runs as the frames go by and keeps what it saw: the dive clip is gone again by
    // the time the level changes, so it has to be caught while it plays.
    ASSERT_TRUE(host.StepUntil(
        [&]
        {
            dived = dived || ClipOf(Cart().Object()) == "EnterMine";
            const glm::vec3 now = Cart().Object().Position();
            // The jump counts only if one sample is at the entrance (2,0) and the very next at the
            // exit (1,2), over two units apart. A cart travelling between them would show
            // positions on the way, so `last` must be updated after this comparison.
            jumped = jumped || (glm::distance(last, glm::vec3(2, 0, 0)) < 0.01f &&
                                glm::distance(now, glm::vec3(1, 0, 2)) < 0.01f);
            last = now;
            return GameController::CurrentLevelIndex() == 1;
        },
        1200));
    EXPECT_TRUE(dived);
    EXPECT_TRUE(jumped);
}

TEST_F(BoardCompletion, MinesOffTheRouteLeaveThePlainRide)
{
    // The route is the straight column x = 2, while both mines stand in column x = 0 and touch no
    // rail.
    StartWith({Boards::MakeLevel({"x m r m", //
                                  "m m r m", //
                                  "x m r ."},
                                 {2, 0}, {2, 2})});
    // Makes sure the board really has mines; without them the absence of a dive would prove
    // nothing.
    ASSERT_TRUE(Board().hasMines);
    TapAndWaitForCheer();
    bool dived = false;
    ASSERT_TRUE(host.StepUntil(
        [&]
        {
            dived = dived || ClipOf(Cart().Object()) == "EnterMine";
            return GameController::CurrentLevelIndex() == 1;
        },
        1200));
    EXPECT_FALSE(dived);
}

TEST_F(BoardCompletion, GoldBarsOnTheRouteRideAwayOnTheCart)
{
    StartWith({Boards::MakeLevel({"s r s", "s g s", ". r s"}, {1, 0}, {1, 2}),
               Boards::MakeLevel({"s r s", "s r s", ". r s"}, {1, 0}, {1, 2})});
    // Taken before the tap and still read after the next board is built, so the test relies on the
    // item outliving its board.
    GoldItemBehaviour& gold = *Board().CellAt({1, 1}).goldItemRef;
    TapAndWaitForCheer();
    // Waiting for the page to open has to come first: it is also closed before the sequence shows
    // it, and the next wait would otherwise end at once.
    ASSERT_TRUE(host.StepUntil([&] { return CompletePage().IsPageDisplayed(); }, 60));
    ASSERT_TRUE(host.StepUntil([&] { return !CompletePage().IsPageDisplayed(); }, 600));
    EXPECT_EQ(gold.Object().Parent(), &Cart().Object());
    EXPECT_LT(glm::distance(gold.Object().Position(), Cart().Object().Position()), 1.0f);
    ASSERT_TRUE(WaitForLevel(1));
    EXPECT_NE(gold.Object().Parent(), &Cart().Object()) << "freed when the next board is built";
}

// Solved at the very first tap, while the cart still climbs its approach: the route ride
// waits for the approach to end, so the cart never jumps between two rides.
TEST_F(BoardCompletion, ARouteRideWaitsForTheApproachToEnd)
{
    StartWith({Boards::MakeLevel({"s r s", "s r s", ". r s"}, {1, 0}, {1, 2})});
    // The last point of the approach, just short of the board; copied here for the per-frame
    // checks.
    const glm::vec3 belowStart = Board().playerStartPath.back();
    const float speed = Cart().movementSpeed;
    TapAndWaitForCheer(0.05f);
    // Guards the premise: had the approach already ended, the rest would pass without testing any
    // waiting.
    ASSERT_TRUE(Cart().ApproachRide().IsRunning());

    glm::vec3 last = Cart().Object().Position();
    bool reachedBelowStart = false;
    ASSERT_TRUE(host.StepUntil(
        [&]
        {
            const glm::vec3 now = Cart().Object().Position();
            // No frame may move the cart further than its speed allows in one step, with 5% and a
            // tiny constant for rounding. A switch to the route ride in mid-approach would show up
            // as a longer step.
            EXPECT_LE(glm::distance(now, last), speed * host.StepLength() * 1.05f + 1e-4f)
                << "at " << now.x << "," << now.z;
            // Set before the next check, so the frame that arrives at the point already counts as
            // having reached it.
            if (glm::distance(now, belowStart) < 1e-3f) reachedBelowStart = true;
            EXPECT_TRUE(reachedBelowStart || now.z <= belowStart.z + 1e-3f)
                << "on the board before the approach ended";
            last = now;
            // The page is closed at the start too, so the second condition keeps the loop from
            // stopping on its first frame.
            return !CompletePage().IsPageDisplayed() && reachedBelowStart;
        },
        900));
    EXPECT_LT(glm::distance(Cart().Object().Position(), Board().playerFinalPath.back()), 0.05f);
}

// The tiles swell and glow with their rails on them: the track never sinks into a rising tile.
TEST_F(BoardCompletion, TheTilesCelebrateCarryingTheirRails)
{
    StartWith({Boards::MakeLevel({"s r s", "s r s", ". r s"}, {1, 0}, {1, 2})});
    TapAndWaitForCheer();
    bool swelled = false, glowed = false;
    for (int frame = 0; frame < 40; ++frame)
    {
        for (const CellBehaviour* tile : Tiles())
        {
            // Only rail tiles have their rails reference read. The route here is one straight
            // column, which is why the straight piece is the one expected to be active.
            if (tile->Type() != CellType::Rails) continue;
            const RailsBehaviour& rails = *tile->railsBehaviourRef;
            SCOPED_TRACE("frame " + std::to_string(frame));
            EXPECT_TRUE(rails.Object().ActiveInHierarchy() && rails.straightRef->ActiveInHierarchy());
            const glm::vec3 size = rails.Object().LossyScale();
            EXPECT_GT(std::min({size.x, size.y, size.z}), 0.95f);
            EXPECT_GE(rails.Object().Position().y, tile->meshRenderer->Object().Position().y - 1e-4f)
                << "the tile's top stays under its rails";
            // Both flags stay set once any rail tile reaches the mark, since the peak lasts only
            // part of the 40 frames. They also prove that the checks above ran against tiles that
            // really rose.
            swelled = swelled || tile->Object().LocalScale().x > 1.05f;
            glowed = glowed || tile->meshRenderer->ResolvedColor(Engine::Material::EmissionProperty).r > 0.2f;
        }
        host.Step();
    }
    EXPECT_TRUE(swelled);
    EXPECT_TRUE(glowed);
    for (const CellBehaviour* tile : Tiles())
        EXPECT_EQ(tile->Object().LocalScale(), glm::vec3(1.0f)) << "settled back";
}

// While the board fades the route's tiles light up from the start; the cart puts each light out
// as it drives over it, and a mine (which the cart dives under) gets none.
TEST_F(BoardCompletion, TheRouteLightsUpWhileTheBoardFadesAndTheCartPutsEachLightOut)
{
    struct Case
    {
        Level level;
        // Cells are kept as pairs because std::set needs an ordering, which glm vectors do not
        // provide.
        std::set<std::pair<int, int>> lit;
    };
    // In the second board the route passes the mines at (2,0) and (1,2), which are left out, and
    // the rail at (1,1) is off the route, so three cells remain.
    const Case cases[] = {
        {Boards::MakeLevel({"s r s", "s r s", ". r s"}, {1, 0}, {1, 2}), {{1, 0}, {1, 1}, {1, 2}}},
        {Boards::MakeLevel({"m x r r", "m r m m", ". m x r"}, {3, 0}, {3, 2}), {{2, 2}, {3, 0}, {3, 2}}},
    };
    for (const Case& c : cases)
    {
        StartWith({c.level});
        const float begun = TapAndWaitForCheer();
        host.StepUntil([&] { return Engine::Time::Time() - begun >= 0.28f; });
        EXPECT_TRUE(Lights().empty()) << "not before the fade";
        std::set<std::pair<int, int>> lit;
        ASSERT_TRUE(host.StepUntil(
            [&]
            {
                // Collects every cell seen lit on any frame, so the whole route need not be alight
                // at one moment.
                for (glm::ivec2 light : Lights())
                    lit.insert({light.x, light.y});
                // The time condition skips the stretch before the page opens, when a closed page
                // does not yet mean that the ride is over.
                return Engine::Time::Time() - begun > 0.6f && !CompletePage().IsPageDisplayed();
            },
            600));
        EXPECT_EQ(lit, c.lit);
        EXPECT_TRUE(Lights().empty()) << "the cart has put every light out";
    }
}

// The second between two boards is the scenery and the track going, not a bare board.
TEST_F(BoardCompletion, TheSecondBetweenBoardsIsTheSceneryGoing)
{
    StartWith({Boards::MakeLevel({"s r s", "s r s", ". r s"}, {1, 0}, {1, 2})});
    TapAndWaitForCheer();
    ASSERT_TRUE(host.StepUntil([&] { return CompletePage().IsPageDisplayed(); }, 60));
    ASSERT_TRUE(host.StepUntil([&] { return !CompletePage().IsPageDisplayed(); }, 600));
    // The largest scale still visible among scenery and rails, or 0 when nothing is active. A
    // scenery piece is measured on its first child, so each active one must have a child.
    const auto largest = [&]
    {
        float size = 0.0f;
        for (const EnvironmentBehaviour* piece : host.GetAll<EnvironmentBehaviour>(false))
            if (piece->Object().ActiveInHierarchy())
                size = std::max(size, piece->Object().Children().front()->LossyScale().x);
        for (const Engine::SceneObject* piece : PoolsHandler::railsPool->Objects())
            if (piece->ActiveSelf()) size = std::max(size, piece->LossyScale().x);
        return size;
    };
    ASSERT_GT(largest(), 0.9f);
    // The two waits add up to 0.95 s, just inside the second that passes before the next board is
    // built.
    host.StepSeconds(0.6f);
    EXPECT_GT(largest(), 0.15f) << "still on its way at 0.6 s";
    host.StepSeconds(0.35f);
    EXPECT_LT(largest(), 0.05f) << "gone as the next board comes";
    ASSERT_TRUE(WaitForLevel(1));
}

// The cart leaves with the board: parked at the end of the exit rails it sinks away with the
// scenery, the gold it carries with it, and it is whole again for the next board's approach.
TEST_F(BoardCompletion, TheCartSinksAwayWithTheSceneryAndComesBackForTheNextBoard)
{
    struct Case
    {
        const char* what;
        Level level;
    };
    const Case cases[] = {
        {"a plain ride", Boards::MakeLevel({"s r s", "s r s", ". r s"}, {1, 0}, {1, 2})},
        {"carrying gold", Boards::MakeLevel({"s r s", "s g s", ". r s"}, {1, 0}, {1, 2})},
        {"through the tunnel", Boards::MakeLevel({"m x r r", "m r m m", ". m x r"}, {3, 0}, {3, 2})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        StartWith({c.level});
        Engine::Audio::Headless()->ClearHistory(); // each case cheers once
        // The reference is used again after the next board arrives, so the same cart model has to
        // serve both boards.
        const Engine::SceneObject& model = *Cart().Object().Find("Model");
        // What of the cart shows: its model and every bar riding on it.
        const auto largest = [&]
        {
            float size = model.LossyScale().x;
            for (const Engine::SceneObject* child : Cart().Object().Children())
                if (const auto* gold = child->GetComponent<GoldItemBehaviour>())
                    size = std::max(size, gold->Object().Find("Model")->LossyScale().x);
            return size;
        };
        TapAndWaitForCheer();
        ASSERT_TRUE(host.StepUntil([&] { return CompletePage().IsPageDisplayed(); }, 60));
        ASSERT_TRUE(host.StepUntil([&] { return !CompletePage().IsPageDisplayed(); }, 600));
        const glm::vec3 end = Board().playerFinalPath.back();
        EXPECT_GT(largest(), 0.9f) << "whole as the ride ends";
        host.StepSeconds(0.6f);
        EXPECT_GT(largest(), 0.15f) << "still on its way at 0.6 s";
        host.StepSeconds(0.35f);
        EXPECT_LT(largest(), 0.05f) << "gone with the scenery";
        // The cart object itself stays where the ride ended; it is the model beneath it that
        // shrinks.
        EXPECT_LT(glm::distance(Cart().Object().Position(), end), 0.05f) << "parked where the ride ended";

        // The running approach is the sign that the next board has begun, and by then the model
        // must have its full scale and its zero offset back.
        ASSERT_TRUE(host.StepUntil([&] { return Cart().ApproachRide().IsRunning(); }, 120));
        EXPECT_EQ(model.LossyScale(), glm::vec3(1.0f)) << "whole for the next board";
        EXPECT_EQ(model.LocalPosition(), glm::vec3(0.0f));
    }
}

// The next board comes up in a wave from its start rather than all at once, and a swipe that
// comes before a tile's turn slides it at its full size.
TEST_F(BoardCompletion, TheNextBoardComesUpInAWaveFromItsStart)
{
    // The second board is 4 by 4, with its start at (1,0) and its one movable tile at (2,1),
    // directly left of the hole.
    StartWith({Boards::MakeLevel({"s r s", "s r s", ". r s"}, {1, 0}, {1, 2}),
               Boards::MakeLevel({"s r s s", "s r s s", "r s m .", "r r r r"}, {1, 0}, {1, 3})});
    TapAndWaitForCheer();
    ASSERT_TRUE(WaitForLevel(1));
    const auto size = [&](glm::ivec2 at) { return Board().CellAt(at).Object().LocalScale().x; };
    // Two frames in, the wave has only begun, so the corner farthest from the start is still
    // small.
    host.Step(2);
    EXPECT_LT(size({3, 3}), 0.5f) << "the far corner waits its turn, small";
    EXPECT_GT(size({1, 0}), size({3, 3})) << "the start comes first";
    EXPECT_TRUE(Board().isTouchActive) << "the board takes a swipe at once";

    // The hole is at (3, 1): the tile left of it slides right before its turn has come.
    ASSERT_EQ(CellBehaviour::EmptyCellPosition(), glm::ivec2(3, 1));
    CellBehaviour& early = Board().CellAt({2, 1});
    // The swipe must come while this tile is still growing, or the jump to full size would go
    // untested.
    ASSERT_LT(early.Object().LocalScale().x, 1.0f);
    // Calls the handler directly instead of dragging the mouse, so no extra frames pass in which
    // the tile could grow by itself.
    Board().OnSwipe({1, 0});
    host.Step();
    EXPECT_EQ(early.Object().LocalScale(), glm::vec3(1.0f));
    ASSERT_TRUE(WaitForInput()) << "the slide ends as any slide does";
    // The reference follows the tile and not the cell, so after the slide it reports the hole's
    // old position.
    EXPECT_EQ(early.IndexPosition(), glm::ivec2(3, 1));

    host.StepSeconds(0.4f);
    for (const CellBehaviour* tile : Tiles())
        EXPECT_EQ(tile->Object().LocalScale(), glm::vec3(1.0f)) << "all up by half a second";
}

} // namespace

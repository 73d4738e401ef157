/*
 * Loads small boards through LevelController and checks what stands in the scene: cells, rails,
 * gold, mines, the track before and after the board, scenery, ground slabs and the environment
 * skin. Objects come from pools and are reused between loads, so the helpers count only those
 * switched on. Track and scenery depend on Engine::Random, so tests that need a known layout seed
 * it right before Load. The last test stands apart: it needs no board and checks how skin files
 * are read.
 */
#include "Tests/Game/BoardFixture.h"

#include "Core/Pool/Pool.h"
#include "Engine/Log.h"
#include "Engine/Random.h"
#include "Engine/Render/MeshRenderer.h"
#include "Extra Components/Modules/Store/Scripts/TabType.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/PoolsHandler.h"
#include "Project Data/Game/Scripts/GamePlay/Game/EnvironmentBehaviour.h"
#include "Project Data/Game/Scripts/GamePlay/Game/EnvironmentSkinBehavior.h"
#include "Project Data/Game/Scripts/GamePlay/Game/GoldItemBehaviour.h"
#include "Project Data/Game/Scripts/GamePlay/Game/MineBehaviour.h"
#include "Project Data/Game/Scripts/GamePlay/Game/RailsBehaviour.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/RailsTiling.h"
#include "Tests/Support/TempFolder.h"

#include <algorithm>
#include <fstream>
#include <set>

namespace Pomora::Orevane
{
namespace
{

// Goes by each object's own switch, not its parents'. Pooled objects that are switched off stay in
// the list, so its plain size would say nothing about the board.
int ActiveCount(const Core::Pool& pool)
{
    const auto& objects = pool.Objects();
    return static_cast<int>(std::count_if(objects.begin(), objects.end(),
                                          [](const Engine::SceneObject* o) { return o->ActiveSelf(); }));
}

// The piece a rail shows, read from its switched-on shape child and its world rotation.
RailsTile Shown(const RailsBehaviour& rails)
{
    int active = 0;
    for (const Engine::SceneObject* shape :
         {rails.cross3Ref, rails.cross4Ref, rails.straightRef, rails.turnRef})
        active += shape->ActiveSelf();
    // Exactly one shape may be on for a rail with a type, and none for Rails::None.
    EXPECT_EQ(active, rails.currentRailsType == Rails::None ? 0 : 1);
    const float y = rails.Object().EulerAngles().y;
    // Rounds before the remainder, so that a turn stored as 359.9999 counts as 0 and not as 359.
    return {rails.currentRailsType, static_cast<int>(std::lround(y)) % 360};
}

// Switched-on scenery, mine entrances left out.
std::vector<const Engine::SceneObject*> Scenery(const Engine::HeadlessHost& host)
{
    std::vector<const Engine::SceneObject*> scenery;
    // Mine entrances are environment pieces as well and stand on the board, so they would break
    // the rule that scenery keeps off it.
    for (const EnvironmentBehaviour* piece : host.GetAll<EnvironmentBehaviour>(false))
        if (!dynamic_cast<const MineBehaviour*>(piece)) scenery.push_back(&piece->Object());
    return scenery;
}

// Finds the approach and exit track only; the rails belonging to cells are reached through
// railsBehaviourRef instead.
std::vector<const RailsBehaviour*> TrackPieces()
{
    std::vector<const RailsBehaviour*> pieces;
    for (const Engine::SceneObject* o : PoolsHandler::railsPool->Objects())
        if (o->ActiveSelf()) pieces.push_back(o->GetComponent<RailsBehaviour>());
    return pieces;
}

TEST_F(BoardTest, BuildsEveryCellWhereItBelongsAndShapesTheTrack)
{
    // Rows are written from the top down, so the first one has the highest z: here the s cells are
    // at (0, 2) and (0, 0).
    const Level level = MakeLevel({"s r r", //
                                   "r . m", //
                                   "s r r"},
                                  {1, 0}, {1, 2});
    LevelController::Load(level);
    EXPECT_EQ(Text(), "s r r\nr . m\ns r r");
    for (int x = 0; x < 3; ++x)
        for (int z = 0; z < 3; ++z)
            EXPECT_EQ(Cell(x, z).Object().Position(), glm::vec3(x, 0, z));
    EXPECT_EQ(CellBehaviour::EmptyCellPosition(), glm::ivec2(1, 1));
    EXPECT_TRUE(LevelController::isStart);
    EXPECT_TRUE(Controller().isTouchActive);

    // TileLevel works out the expected piece and turn for each rail tile from the level alone, and
    // the scene must agree.
    for (const PlacedRailsTile& placed : TileLevel(level))
        EXPECT_EQ(Shown(*Cell(placed.index.x, placed.index.y).railsBehaviourRef), placed.tile)
            << placed.index.x << "," << placed.index.y;
    EXPECT_EQ(Shown(*Cell(2, 1).railsBehaviourRef).shape, Rails::None) << "a movable tile carries no track";

    // The skin's own object ends on the last static tile built, x outer and z inner.
    const Engine::SceneObject& skin = LevelController::EnvironmentSkin()->Object();
    // Static tiles are built at (0, 0) and then (0, 2), so the skin object stays with the second.
    EXPECT_EQ(skin.Parent(), &Cell(0, 2).Object());
    EXPECT_TRUE(skin.ActiveInHierarchy());
    EXPECT_EQ(skin.Position(), glm::vec3(0, 0, 2));
}

TEST_F(BoardTest, GoldBarsAreCountedAndMinesStandInForTheirTiles)
{
    const Level level = MakeLevel({"r g x", //
                                   "r . r", //
                                   "g r x"},
                                  {0, 0}, {0, 2});
    LevelController::Load(level);
    EXPECT_EQ(LevelController::GoldBarsAmount(), 2);
    EXPECT_TRUE(LevelController::HasMines());
    EXPECT_EQ(Cell(1, 2).goldItemRef->Object().Position(), glm::vec3(1, 0, 2));
    EXPECT_EQ(Cell(0, 0).goldItemRef->Object().Position(), glm::vec3(0, 0, 0));
    EXPECT_EQ(ActiveCount(*PoolsHandler::goldItemsPool), 2);

    // glm vectors have no ordering of their own, so the set needs one. Two mines on the same tile
    // would merge into one entry and fail the size check below.
    std::set<glm::ivec2, bool (*)(glm::ivec2, glm::ivec2)> mines(
        [](glm::ivec2 a, glm::ivec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    for (MineBehaviour* mine : {MineBehaviour::mineOneRef, MineBehaviour::mineTwoRef})
    {
        ASSERT_NE(mine, nullptr);
        mines.insert(mine->IndexPosition());
        EXPECT_EQ(mine->cellRef, &Cell(mine->IndexPosition().x, mine->IndexPosition().y));
        EXPECT_FALSE(mine->cellRef->meshRenderer->Object().ActiveSelf()) << "the entrance replaces the tile";
        EXPECT_FALSE(mine->cellRef->railsBehaviourRef->Object().ActiveSelf());
    }
    EXPECT_EQ(mines.size(), 2u);
    EXPECT_TRUE(mines.count({2, 2}) && mines.count({2, 0}));

    // A plain board afterwards resets both counts.
    LevelController::Load(MakeLevel({"r", ".", "r"}, {0, 0}, {0, 2}));
    EXPECT_EQ(LevelController::GoldBarsAmount(), 0);
    EXPECT_FALSE(LevelController::HasMines());
    EXPECT_EQ(ActiveCount(*PoolsHandler::goldItemsPool), 0);
    EXPECT_EQ(ActiveCount(*PoolsHandler::minesPool), 0);
}

// The arms a track piece needs: its neighbours along the track, and at either end of the
// list a straight way on (from below into the first point, out above the last one), where
// the board or the open country lies.
RailsArms TrackArms(const std::vector<glm::vec3>& track, std::size_t i)
{
    // Positions are floats; rounding gives whole grid steps that compare exactly.
    const auto at = [&](std::size_t k)
    { return glm::ivec2(std::lround(track[k].x), std::lround(track[k].z)); };
    RailsArms arms;
    // Turns the step to a neighbour into an arm: from (1, -2) to (2, -2) the step is (1, 0), which
    // sets right. Neighbours that are diagonal, equal or further apart fail the test, since no
    // rail piece could join them.
    const auto join = [&](glm::ivec2 d)
    {
        if (d == glm::ivec2(0, 1))
            arms.up = true;
        else if (d == glm::ivec2(0, -1))
            arms.down = true;
        else if (d == glm::ivec2(1, 0))
            arms.right = true;
        else if (d == glm::ivec2(-1, 0))
            arms.left = true;
        else
            ADD_FAILURE() << "track points " << d.x << "," << d.y << " apart";
    };
    if (i > 0) join(at(i - 1) - at(i));
    if (i + 1 < track.size()) join(at(i + 1) - at(i));
    // A list of one point would get both ends' arms and so a straight piece.
    if (i == 0) join({0, -1});
    if (i + 1 == track.size()) join({0, 1});
    return arms;
}

TEST_F(BoardTest, ApproachAndExitTrackJoinUpAndScenerySparesThem)
{
    struct Case
    {
        std::vector<std::string> rows;
        glm::ivec2 start, finish;
        int approachRows, exitRows;
    };
    // The expected rows follow the board's longer side: at least 4 for the approach, and 3 more
    // than that side for the exit. A 6 x 3 board gives 6 and 9, a 2 x 2 board 4 and 5.
    const Case cases[] = {
        {{"r .", "r m"}, {0, 0}, {0, 1}, 4, 5}, // a small board still gets 4 approach rows
        {{"m r m", "m r m", "m . m", "m r m", "m r m"}, {1, 0}, {1, 4}, 5, 8},
        {{"r r r r r r", "r m m m m r", "r m m . m r"}, {5, 0}, {0, 2}, 6, 9},
    };
    for (const Case& c : cases)
        for (std::uint32_t seed = 1; seed <= 12; ++seed)
        {
            SCOPED_TRACE(std::to_string(c.rows.size()) + " rows, seed " + std::to_string(seed));
            // The track's bends and the scenery are drawn during Load, so the seed must be set
            // before it.
            Engine::Random::Seed(seed);
            const Level level = MakeLevel(c.rows, c.start, c.finish);
            LevelController::Load(level);
            const auto& approach = Controller().playerStartPath;
            const auto& exit = Controller().playerFinalPath;

            ASSERT_FALSE(approach.empty());
            EXPECT_EQ(approach.back(), glm::vec3(c.start.x, 0, c.start.y - 1)) << "ends below the start";
            // The approach begins in the row below the start and counts downwards: from z -1, four
            // rows end at -4.
            EXPECT_EQ(approach.front().z, static_cast<float>(c.start.y - c.approachRows));
            // A sideways jog puts two points in the same row, so different z values mean the last
            // step leads straight up.
            EXPECT_NE(approach[approach.size() - 2].z, approach.back().z) << "the first row runs straight";
            EXPECT_EQ(exit.front(), glm::vec3(c.finish.x, 0, c.finish.y + 1)) << "starts above the finish";
            EXPECT_EQ(exit.back().z, static_cast<float>(c.finish.y + c.exitRows));

            // One piece per point, each shaped to join its neighbours along the track.
            std::vector<const RailsBehaviour*> pieces = TrackPieces();
            // Equal counts rule out leftover pieces from the previous load as well as doubled
            // ones, which the search by position would not notice.
            ASSERT_EQ(pieces.size(), approach.size() + exit.size());
            // Gives null where no piece stands, which the scenery check below relies on.
            const auto pieceAt = [&](glm::vec3 p) -> const RailsBehaviour*
            {
                for (const RailsBehaviour* piece : pieces)
                    if (glm::distance(piece->Object().Position(), p) < 1e-4f) return piece;
                return nullptr;
            };
            for (const auto* track : {&approach, &exit})
                for (std::size_t i = 0; i < track->size(); ++i)
                {
                    const RailsBehaviour* piece = pieceAt((*track)[i]);
                    ASSERT_NE(piece, nullptr);
                    EXPECT_EQ(Shown(*piece), TileForArms(TrackArms(*track, i)))
                        << (track == &approach ? "approach " : "exit ") << i;
                }

            // Scenery stands beside the board and the track, never on them.
            const glm::ivec2 size = level.size;
            for (const Engine::SceneObject* o : Scenery(host))
            {
                const glm::vec3 p = o->Position();
                EXPECT_EQ(pieceAt(p), nullptr) << "scenery on the track at " << p.x << "," << p.z;
                // Scenery may use three columns on either side: for a board 3 wide that is x from
                // -3 to 5.
                EXPECT_TRUE(p.x >= -3 && p.x <= size.x + 2);
                EXPECT_FALSE(p.x >= 0 && p.x < size.x && p.z >= 0 && p.z < size.y) << "scenery on the board";
            }
        }
}

// A seeded build replays exactly: every row draws its jog chance (the first approach row too,
// though it never jogs), then its side only on a jog, then each scenery spot its chance and, when
// taken, its piece, its appearance delay and its quarter turn.
TEST_F(BoardTest, TrackJogsFollowTheSeededDrawsRowByRow)
{
    const Level level = MakeLevel({"r r r", "r . r", "r r r"}, {0, 0}, {2, 2});
    // Makes the same draws as one row of scenery and throws the values away, since only the
    // position in the random stream matters. Columns taken by the track are skipped before the
    // chance is drawn, so they use up no number.
    const auto decorateRow = [](int skipA, int skipB)
    {
        for (int x = -3; x <= 5; ++x)
            if (x != skipA && x != skipB && Engine::Random::Value() < 0.6f)
            {
                Engine::Random::Range(0.0f, 100.0f);
                Engine::Random::Range(0.0f, 0.7f);
                Engine::Random::Range(0, 4);
            }
    };
    // Rows from `from` one step at a time; returns the points in laying order.
    const auto layTrack = [&](glm::ivec2 from, int step, int rows, bool firstMayJog)
    {
        std::vector<glm::vec3> points;
        for (int i = 0, column = from.x, z = from.y; i < rows; ++i, z += step)
        {
            points.push_back(glm::vec3(column, 0, z));
            int next = column;
            // The draw has to stand left of the && so that it happens in the first row too; the
            // other way round, each later draw would shift by one.
            if (Engine::Random::Value() < 0.3f && (i > 0 || firstMayJog))
            {
                // Range(0, 2) gives 0 or 1, for a step to the left or the right.
                next = column + (Engine::Random::Range(0, 2) == 1 ? 1 : -1);
                points.push_back(glm::vec3(next, 0, z));
            }
            // On a jog both columns are kept free; otherwise the two arguments are equal and one
            // spot is skipped.
            decorateRow(column, next);
            column = next;
        }
        return points;
    };
    int jogs = 0;
    for (std::uint32_t seed = 1; seed <= 20; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Engine::Random::Seed(seed);
        LevelController::Load(level); // the first build may still grow the pools
        // The same seed again, now with pools that are large enough: objects created while a pool
        // grows would use up random numbers of their own and upset the replay.
        Engine::Random::Seed(seed);
        LevelController::Load(level);

        Engine::Random::Seed(seed);
        // The approach is laid from the board outwards, while playerStartPath runs towards the
        // board, hence the reversal. It must be replayed before the exit, because both draw from
        // one stream.
        std::vector<glm::vec3> approach = layTrack({0, -1}, -1, 4, false);
        std::reverse(approach.begin(), approach.end());
        const std::vector<glm::vec3> exit = layTrack({2, 3}, 1, 6, true);
        EXPECT_EQ(Controller().playerStartPath, approach);
        EXPECT_EQ(Controller().playerFinalPath, exit);
        // Without jogs there are 4 + 6 = 10 points, and each jog adds one.
        jogs += static_cast<int>(approach.size() + exit.size()) - 10;
    }
    // Guards the test itself: if no seed gave a jog, the comparisons above would prove little.
    EXPECT_GT(jogs, 0) << "the seeds chosen take some jogs";
}

TEST_F(BoardTest, GroundSlabsFrameTheBoard)
{
    LevelController::Load(MakeLevel({"m r m", "m r m", "m . m", "m r m", "m r m"}, {1, 0}, {1, 4}));
    struct Slab
    {
        const Engine::SceneObject* ground;
        glm::vec3 scale, centre;
    };
    // 3 wide, 5 deep: 8 rows above (longer side + 3), 5 below (at least 4).
    const LevelController& c = Controller();
    // Cells are centred on whole numbers, so this board covers z from -0.5 to 4.5. The top slab
    // runs from there to 12.5, centre 8.5, and the bottom one from -5.5 to -0.5, centre -3. The
    // sides span all of it: 5 + 8 + 5 = 18, centre 3.5. At height 1, a centre of -0.501 puts the
    // surface at -0.001, a hair below the rails' level.
    const Slab slabs[] = {
        {c.topGroundTransform, {3, 1, 8}, {1, -0.501f, 8.5f}},
        {c.bottomGroundTransform, {3, 1, 5}, {1, -0.501f, -3}},
        {c.rightGroundTransform, {3, 1, 18}, {4, -0.501f, 3.5f}},
        {c.leftGroundTransform, {3, 1, 18}, {-2, -0.501f, 3.5f}},
    };
    for (const Slab& slab : slabs)
    {
        EXPECT_EQ(slab.ground->LocalScale(), slab.scale) << slab.ground->Name();
        EXPECT_EQ(slab.ground->Position(), slab.centre) << slab.ground->Name();
    }
}

// Small and large boards alike: the side slabs' walls face the board only beside its rows. Past
// them a wall would lie hidden under the top or bottom slab, or stand where a side slab runs on
// past it, and show through the ground as a hairline.
TEST_F(BoardTest, TheSideSlabsWallsStandOnlyBesideTheRows)
{
    const Level levels[] = {
        MakeLevel({"r", ".", "r"}, {0, 0}, {0, 2}),
        MakeLevel({"m r m", "m . m", "m r m"}, {1, 0}, {1, 2}),
        MakeLevel({"m r m", "m r m", "m . m", "m r m", "m r m"}, {1, 0}, {1, 4}),
        MakeLevel({"r m m m m m", "r m m m m m", "r . m m m m"}, {0, 0}, {0, 2}),
    };
    for (const Level& level : levels)
    {
        LevelController::Load(level);
        host.Step();
        const LevelController& c = Controller();
        const std::string size = std::to_string(level.size.x) + "x" + std::to_string(level.size.y);
        for (const Engine::SceneObject* side : {c.leftGroundTransform, c.rightGroundTransform})
        {
            const Engine::Mesh& mesh = *side->GetComponent<Engine::MeshRenderer>()->SharedMesh();
            // The left slab faces the board with its +x side and the right one with its -x side.
            const float towardsBoard = side == c.leftGroundTransform ? 1.0f : -1.0f;
            // Starts inside out, so a slab with no wall facing the board fails both checks below
            // instead of passing unseen.
            glm::vec2 wall(1e9f, -1e9f);
            for (std::size_t i = 0; i < mesh.positions.size(); ++i)
                if (mesh.normals[i].x * towardsBoard > 0.5f)
                {
                    // Takes the vertex to world space by scale and position alone, which holds as
                    // long as the slabs are not turned.
                    const float z = side->Position().z + mesh.positions[i].z * side->LocalScale().z;
                    wall = {std::min(wall.x, z), std::max(wall.y, z)};
                }
            // For 5 rows the wall must run from -0.5 to 4.5, although the slab itself reaches from
            // -5.5 to 12.5.
            EXPECT_NEAR(wall.x, -0.5f, 0.01f) << size << " " << side->Name();
            EXPECT_NEAR(wall.y, static_cast<float>(level.size.y) - 0.5f, 0.01f)
                << size << " " << side->Name();
        }
    }
}

TEST_F(BoardTest, EveryBuildReusesThePooledObjects)
{
    const Level big = MakeLevel({"r r r r", "r m m r", "r m . r", "g r r x", "x m m m"}, {0, 0}, {3, 4});
    const Level small = MakeLevel({"r", ".", "r"}, {0, 0}, {0, 2});
    const auto loadBig = [&]
    {
        // The same seed gives the same scenery, so repeated builds of this board ask for equal
        // numbers of objects.
        Engine::Random::Seed(7);
        LevelController::Load(big);
        EXPECT_EQ(ActiveCount(*PoolsHandler::cellsPool), 20);
    };
    // The first build may grow the pools (and new copies draw random numbers as they wake).
    loadBig();
    LevelController::Load(small);
    // The second big build, after a small one, settles the pools; only then are their sizes taken
    // as the measure.
    loadBig();
    const std::size_t cells = PoolsHandler::cellsPool->Objects().size();
    const std::size_t rails = PoolsHandler::railsPool->Objects().size();
    const std::size_t scenery = host.GetAll<EnvironmentBehaviour>().size();
    for (int i = 0; i < 4; ++i)
    {
        LevelController::Load(small);
        // A small board leaves 3 cells on and must switch the other 17 off.
        EXPECT_EQ(ActiveCount(*PoolsHandler::cellsPool), 3);
        loadBig();
    }
    // A growing total would mean that a build makes new objects instead of taking back the
    // released ones.
    EXPECT_EQ(PoolsHandler::cellsPool->Objects().size(), cells);
    EXPECT_EQ(PoolsHandler::railsPool->Objects().size(), rails);
    EXPECT_EQ(host.GetAll<EnvironmentBehaviour>().size(), scenery);
}

TEST_F(BoardTest, ABoardWithoutStaticTilesHidesTheSkinObject)
{
    LevelController::Load(MakeLevel({"s r", "r ."}, {0, 0}, {1, 1}));
    Engine::SceneObject& skin = LevelController::EnvironmentSkin()->Object();
    ASSERT_TRUE(skin.ActiveInHierarchy());
    // Remembers where the skin stood, to show after the next load that it has really been taken
    // off that cell.
    const Engine::SceneObject* staticCell = skin.Parent();

    // The same cell object may now be a rail tile: the skin must not stand on it.
    LevelController::Load(MakeLevel({"r r", "r ."}, {0, 0}, {1, 1}));
    EXPECT_FALSE(skin.ActiveInHierarchy());
    EXPECT_NE(skin.Parent(), staticCell);
}

TEST_F(BoardTest, ChoosingASkinRebuildsTheBoardAndKeepsTheStartGate)
{
    const Level level = MakeLevel({"s r s", "r . r", "s r s"}, {1, 0}, {1, 2});
    LevelController::Load(level);
    const Engine::SceneObject* meadow = &LevelController::EnvironmentSkin()->Object();

    Store::ProductData desert;
    desert.prefab = Scenes::SkinTemplate("Skin_Desert");
    ASSERT_NE(desert.prefab, nullptr);
    // Choosing the product rebuilds the current level by itself; the test calls no Load after
    // this.
    Controller().OnStoreProductSeleted(Store::TabType::Environment, &desert);
    EXPECT_EQ(LevelController::EnvironmentSkin()->Object().Name(), "Skin_Desert");
    // Asked before the next Step, and the pointer is not used after it.
    EXPECT_TRUE(meadow->IsDestroyed());
    // The rebuilt board still waits for its start, as it did before the choice.
    EXPECT_TRUE(LevelController::isStart);
    EXPECT_EQ(Text(), "s r s\nr . r\ns r s");
    host.Step();

    // The same skin again keeps its object but still rebuilds.
    const EnvironmentSkinBehavior* skin = LevelController::EnvironmentSkin();
    // A different playing field after the second choice is the sign that the board was built
    // again, since the skin object stays the same.
    const PlayingField* field = Controller().playgroud.get();
    Controller().OnStoreProductSeleted(Store::TabType::Environment, &desert);
    EXPECT_EQ(LevelController::EnvironmentSkin(), skin);
    EXPECT_NE(Controller().playgroud.get(), field);
}

} // namespace
} // namespace Pomora::Orevane

namespace Pomora::Orevane
{
namespace
{

TEST(BoardSkins, ABadSkinsFileIsLoggedAndChangesNothing)
{
    TempFolder folder;
    // The good file goes in first, so that there are templates which a failed load could damage.
    ASSERT_TRUE(Scenes::LoadSkinTemplates(std::string(RAIL_SOURCE_DIR) + "/Content/Store/skins.json"));
    const Engine::ObjectTemplate* meadow = Scenes::SkinTemplate("Skin_Meadow");
    ASSERT_NE(meadow, nullptr);
    // The fields that the piece cases share; they are valid, so that only the piece list can be at
    // fault there.
    const std::string good = R"("name": "Skin_New", "groundColor": "#102030", "pathColor": "#FFFFFF",
                                "staticColor": "#000000")";
    struct Case
    {
        std::string text;
        const char* says;
    };
    // Each text breaks one thing: the JSON itself, an unknown piece name, an empty piece list, a
    // colour not written as #RRGGBB, and an absent colour. The log must name the culprit.
    const Case cases[] = {
        {"{", "parse"},
        {R"({"skins": [{)" + good + R"(, "pieces": ["Rock", "Anvil"]}]})", "no scenery model \"Anvil\""},
        {R"({"skins": [{)" + good + R"(, "pieces": []}]})", "pieces is empty"},
        {R"({"skins": [{"name": "Skin_New", "groundColor": "green", "pathColor": "#FFFFFF",
             "staticColor": "#000000", "pieces": ["Rock"]}]})",
         "groundColor is not a #RRGGBB colour"},
        {R"({"skins": [{"name": "Skin_New", "pieces": ["Rock"]}]})", "groundColor"},
    };
    for (const Case& c : cases)
    {
        const std::filesystem::path file = folder.Path() / "skins.json";
        std::ofstream(file) << c.text;
        // Cleared for each case, so that a message from an earlier one cannot satisfy the check.
        Engine::Log::Clear();
        EXPECT_FALSE(Scenes::LoadSkinTemplates(file.string())) << c.says;
        EXPECT_TRUE(Engine::Log::Contains(c.says)) << c.says;
        EXPECT_EQ(Scenes::SkinTemplate("Skin_New"), nullptr);
        // The same pointer as before means that the loaded templates were neither dropped nor
        // rebuilt, and the half-read skin was not added either.
        EXPECT_EQ(Scenes::SkinTemplate("Skin_Meadow"), meadow);
    }
    // A file that does not exist is reported as a failure through the return value too.
    EXPECT_FALSE(Scenes::LoadSkinTemplates((folder.Path() / "absent.json").string()));
}

} // namespace
} // namespace Pomora::Orevane

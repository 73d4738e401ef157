/*
 * Checks how a board is built from level tables, how its cells are reached and how tiles slide
 * into the hole, together with the node matrix that is laid over the same level. Boards are drawn
 * as rows with the highest z on top, while the level stores columns, so a drawing reads from the
 * bottom left as (0, 0). The field takes its cells from a source supplied by the test and holds
 * pointers to them, which is why the source is made first and outlives the field. A move is asked
 * about before it is made, and the position it returns is the hole for the next one.
 */
#include "Tests/Solver/Boards.h"

#include "Project Data/Game/Scripts/GamePlay/PathFinding/PathMatrix.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace
{

using namespace Boards;
using Pathfinder::PathNode;

// Records every call in order, with the level it was given.
class RecordingSource : public PlayingField::CellSource
{
public:
    PlayingField::Cell& TakeCell(glm::ivec2 position, CellType cellType, ExtraProperty extraProp,
                                 const Level& level) override
    {
        // Logged before the cell is taken, and by address, so tests can count the calls and see
        // that the caller's own level was passed on.
        levels.push_back(&level);
        return records.TakeCell(position, cellType, extraProp, level);
    }

    // The records sit in a deque, which keeps element addresses steady as it grows at the end, so
    // pointers in the field stay valid while later cells are taken.
    CellRecords records;
    std::vector<const Level*> levels;
};

TEST(PlayingField, TakesAndInitialisesCellsColumnByColumn)
{
    Level level = MakeLevel({"g x", "m s", "r ."}, {0, 0}, {0, 2});
    RecordingSource source;
    PlayingField field(level, source);
    EXPECT_EQ(field.LengthX(), 2);
    EXPECT_EQ(field.LengthZ(), 3);

    const std::deque<CellRecord>& taken = source.records.Taken();
    ASSERT_EQ(taken.size(), 6u);
    // z runs fastest: entry 2 is (0, 2), the gold cell at the top left, and entry 3 is (1, 0), the
    // hole at the bottom right.
    const std::vector<glm::ivec2> order{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}};
    for (std::size_t i = 0; i < order.size(); ++i)
    {
        EXPECT_EQ(taken[i].position, order[i]);
        EXPECT_EQ(field[order[i]], &taken[i]);
        EXPECT_EQ(source.levels[i], &level);
    }
    EXPECT_EQ(taken[0].type, CellType::Rails);
    EXPECT_EQ(taken[1].type, CellType::Movable);
    EXPECT_EQ(taken[2].extraProp, ExtraProperty::Gold);
    EXPECT_EQ(taken[3].type, CellType::Empty);
    EXPECT_EQ(taken[4].type, CellType::Static);
    EXPECT_TRUE(taken[5].IsMine());
    EXPECT_TRUE(taken[2].HasGoldBar());
}

TEST(PlayingField, OneByOneBoard)
{
    // Start and finish share the only cell; building the field does not object to that.
    Level level = MakeLevel({"."}, {0, 0}, {0, 0});
    CellRecords cells;
    PlayingField field(level, cells);
    EXPECT_EQ(field.LengthX(), 1);
    EXPECT_EQ(field.LengthZ(), 1);
    EXPECT_EQ(cells.Taken().at(0).position, glm::ivec2(0, 0));
}

TEST(PlayingField, AccessOutsideTheBoardIsOutOfRangeInEveryForm)
{
    Board board({"r r r", "r r r"}, {0, 0}, {0, 1});
    PlayingField& field = board.field;
    EXPECT_NO_THROW(field(2, 1));
    // Each point breaks one bound of the 3 x 2 board. Both coordinates need their own check:
    // flattened as x * 2 + z, (0, 2) would give 2 and silently land on cell (1, 0).
    const std::vector<glm::ivec2> outside{{3, 0}, {0, 2}, {-1, 0}, {0, -1}};
    for (glm::ivec2 c : outside)
    {
        // A node may carry coordinates off the board; it is the field that refuses them.
        PathNode node(c);
        EXPECT_THROW(field(c.x, c.y), std::out_of_range);
        EXPECT_THROW(field[c], std::out_of_range);
        EXPECT_THROW(field[node], std::out_of_range);
        EXPECT_THROW(std::as_const(field)[c], std::out_of_range);
    }
}

TEST(PlayingField, ElementWritesGoThroughAllForms)
{
    Board board({"r m", "s ."}, {0, 0}, {0, 1});
    PlayingField& field = board.field;
    PlayingField::Cell* hole = field(1, 0);
    PathNode node(glm::ivec2{0, 1});
    // Indexing by node yields the stored pointer itself, so this replaces what the cell slot
    // points to. The hole now stands in two slots, and the field accepts that.
    field[node] = hole;
    EXPECT_EQ(field[glm::ivec2(0, 1)], hole);
}

TEST(PlayingField, FaultyTablesFailBeforeOrAtTheMissingCode)
{
    Level noColumns;
    RecordingSource none;
    EXPECT_THROW(PlayingField(noColumns, none), std::out_of_range);
    // With no columns the constructor throws before it asks for a single cell.
    EXPECT_TRUE(none.levels.empty());

    Level shortColumn = MakeLevel({"r r", "r r", "r ."}, {0, 0}, {0, 2});
    shortColumn.itemsShuffled[1].ints.pop_back();
    RecordingSource first;
    EXPECT_THROW(PlayingField(shortColumn, first), std::out_of_range);
    // Column 1 lacks its entry for z = 2: three cells of column 0 and two of column 1 are taken,
    // then (1, 2) throws. The short column does not shrink the board.
    EXPECT_EQ(first.levels.size(), 5u);

    Level fewExtras = MakeLevel({"r r", "r ."}, {0, 0}, {0, 1});
    fewExtras.extraProps.pop_back();
    RecordingSource second;
    EXPECT_THROW(PlayingField(fewExtras, second), std::out_of_range);
    // The extras of column 1 are gone, so both cells of column 0 are taken and (1, 0) throws
    // before its cell is requested.
    EXPECT_EQ(second.levels.size(), 2u);
}

TEST(PathMatrix, EmptyUntilWrittenOrFilledWhenAsked)
{
    Level level = MakeLevel({"r r r", "r r ."}, {0, 0}, {0, 1});
    Pomora::Orevane::PathMatrix<PathNode> empty(level, false);
    Pomora::Orevane::PathMatrix<PathNode> filled(level, true);
    std::set<PathNode*> distinct;
    for (int x = 0; x < 3; ++x)
        for (int z = 0; z < 2; ++z)
        {
            EXPECT_EQ(empty(x, z), nullptr);
            ASSERT_NE(filled(x, z), nullptr);
            // Filling only default-constructs the nodes; their coordinates stay (0, 0) whatever
            // their slot, until someone sets them.
            EXPECT_EQ(filled(x, z)->Coords(), glm::ivec2(0, 0));
            distinct.insert(filled[{x, z}]);
        }
    // 3 x 2 slots must give six different nodes, not one node shared between slots.
    EXPECT_EQ(distinct.size(), 6u);
    PathNode node(glm::ivec2{2, 1});
    empty[{2, 1}] = &node;
    EXPECT_EQ(empty(2, 1), &node);
    EXPECT_THROW(empty(3, 0), std::out_of_range);
    EXPECT_THROW(empty(0, 2), std::out_of_range);
    EXPECT_THROW(empty[glm::ivec2(-1, 0)], std::out_of_range);
}

TEST(PathMatrix, TakesItsDimensionsFromTheLevelSize)
{
    Level level = MakeLevel({"r r r", "r r ."}, {0, 0}, {0, 1});
    // The tables keep three columns while the size says two. The field follows the tables and the
    // matrix follows the size, so the two must agree wherever both are indexed with the same
    // coordinates.
    level.size = {2, 2};
    CellRecords cells;
    PlayingField field(level, cells);
    Pomora::Orevane::PathMatrix<PathNode> matrix(level, false);
    EXPECT_EQ(field.LengthX(), 3);
    EXPECT_NO_THROW(field(2, 0));
    EXPECT_THROW(matrix(2, 0), std::out_of_range);
}

struct MoveCase
{
    const char* name;
    // The way the tile travels, not where it lies: the tile comes from hole - direction. With the
    // hole at (1, 1), {0, -1} picks the tile at (1, 2) above it.
    glm::ivec2 direction;
    bool allowed;
};

// The hole sits in the middle; each neighbour holds another kind of tile:
// above a gold bar, below a mine, left a static tile, right a movable one.
class PlayingFieldMoves : public ::testing::TestWithParam<MoveCase>
{
};

TEST_P(PlayingFieldMoves, OnlyPlainMovableAndRailTilesSlideIntoTheHole)
{
    Board board({"s g s", "s . m", "s x s"}, {0, 0}, {0, 2});
    const glm::ivec2 hole{1, 1};
    EXPECT_EQ(board.field.IsMoveAlowed(hole, GetParam().direction), GetParam().allowed);
}

INSTANTIATE_TEST_SUITE_P(Tiles, PlayingFieldMoves,
                         ::testing::Values(MoveCase{"gold_above_moves_down", {0, -1}, false},
                                           MoveCase{"mine_below_moves_up", {0, 1}, false},
                                           MoveCase{"static_left_moves_right", {1, 0}, false},
                                           MoveCase{"movable_right_moves_left", {-1, 0}, true}),
                         [](const ::testing::TestParamInfo<MoveCase>& info)
                         { return std::string(info.param.name); });

TEST(PlayingField, MoveSwapsTileAndHoleAndEdgesRefuse)
{
    Board board({"r m", ". s"}, {0, 0}, {0, 1});
    PlayingField& field = board.field;
    const glm::ivec2 hole{0, 0};
    // The tile would come from (-1, 0). Asking about a move off the board answers false, whereas
    // reading that cell would throw.
    EXPECT_FALSE(field.IsMoveAlowed(hole, {1, 0}));  // nothing left of the hole
    EXPECT_FALSE(field.IsMoveAlowed(hole, {0, 1}));  // nothing below it
    EXPECT_FALSE(field.IsMoveAlowed(hole, {-1, 0})); // static tile
    ASSERT_TRUE(field.IsMoveAlowed(hole, {0, -1}));  // the rail tile above slides down
    // Both pointers are saved before the move, to show that the field swaps the pointers and
    // leaves the cells themselves alone.
    PlayingField::Cell* tile = field(0, 1);
    PlayingField::Cell* empty = field(0, 0);
    // Move returns the new place of the hole, (0, 0) - (0, -1) = (0, 1). The caller has to carry
    // it into the next call, as the second move does.
    EXPECT_EQ(field.Move(hole, {0, -1}), glm::ivec2(0, 1));
    EXPECT_EQ(field(0, 0), tile);
    EXPECT_EQ(field(0, 1), empty);
    ASSERT_TRUE(field.IsMoveAlowed({0, 1}, {-1, 0})); // now the movable tile right of it
    EXPECT_EQ(field.Move({0, 1}, {-1, 0}), glm::ivec2(1, 1));
    EXPECT_EQ(field(1, 1)->Type(), CellType::Empty);
    EXPECT_EQ(field(0, 1)->Type(), CellType::Movable);
}

} // namespace

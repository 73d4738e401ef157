/*
 * Runs the solve and hint commands on small hand-made boards and one shipped level, checking exit
 * codes and exact output. Swipe letters name the way a tile travels into the hole, so a printed
 * answer can be replayed on a board, which the bounded search test does.
 */
#include "Tests/Tools/ToolRun.h"

#include <map>

namespace
{

using Boards::MakeLevel;
using Pomora::Orevane::LevelFile;

using SolveCommand = ToolTest;

TEST_F(SolveCommand, PrintsTheFewestSwipesAsTheTilesTravel)
{
    // The hole starts at (2,1). R moves the middle tile into it, D drops the top rail into the gap
    // at (1,1), and L brings the corner rail to (1,2): column 1 is then rail from start to finish.
    const std::string file = Write("corner.json", MakeLevel({"s r r", "s m .", "s r s"}, {1, 0}, {1, 2}));
    const ToolResult result = Tool({"solve", file});
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.out, "moves 3\nR D L\n");
}

TEST_F(SolveCommand, UnsolvableLevelsFailAfterTheWholeSearch)
{
    // Two rail tiles cannot fill the three cells of column 1, so no arrangement solves this board.
    const std::string file = Write("short.json", MakeLevel({"s r s", ". m s", "s r s"}, {1, 0}, {1, 2}));
    const ToolResult result = Tool({"solve", file});
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.out, "unsolvable: every reachable arrangement was searched\n");
}

TEST_F(SolveCommand, PastTheStateBoundItGivesAVerifiedUpperBound)
{
    // A shipped level (they never change): 22 swipes at the fewest, proved after some
    // thirteen hundred arrangements.
    const std::string file = std::string(RAIL_SOURCE_DIR) + "/Content/Levels/level56.json";
    const ToolResult exact = Tool({"solve", file});
    ASSERT_EQ(exact.code, 0);
    // Skips the six characters of "moves "; stoul stops at the line's end.
    const std::size_t fewest = std::stoul(exact.out.substr(6));

    const ToolResult bounded = Tool({"solve", "--bound", "300", file});
    EXPECT_EQ(bounded.code, 0);
    std::istringstream lines(bounded.out);
    std::string bound, moves, letter;
    std::getline(lines, bound);
    std::getline(lines, moves);
    EXPECT_EQ(bound, "state bound 300 reached after 300 states");
    ASSERT_EQ(moves.rfind("moves ", 0), 0u) << moves;
    EXPECT_NE(moves.find("(upper bound)"), std::string::npos);

    // The sequence is a real one: played on the board it ends solved.
    Pomora::Orevane::RecordBoard board(LevelFile::Read(file));
    glm::ivec2 hole = board.field.FindEmptyCell();
    std::size_t count = 0;
    const std::map<std::string, glm::ivec2> steps{
        {"R", {1, 0}}, {"L", {-1, 0}}, {"U", {0, 1}}, {"D", {0, -1}}};
    // Reads the letters after the two header lines. Move returns where the hole went, which the
    // next step starts from, and at() throws on an unknown letter.
    for (; lines >> letter; ++count)
    {
        ASSERT_TRUE(board.field.IsMoveAlowed(hole, steps.at(letter)));
        hole = board.field.Move(hole, steps.at(letter));
    }
    EXPECT_EQ(count, std::stoul(moves.substr(6)));
    EXPECT_GE(count, fewest);
    Pathfinder::Path route;
    EXPECT_TRUE(Pomora::Orevane::PathFinder::IsLevelCompleted(board.level, board.field, route));

    EXPECT_EQ(Tool({"solve", "--bound", "20", file}).out,
              "state bound 20 reached after 20 states\nno solution found\n");
}

TEST_F(SolveCommand, BadFilesAndOptions)
{
    // An unreadable file gives 2 and a bad option 64. The test never writes x.json, so the option
    // has to be refused before the file matters.
    EXPECT_EQ(Tool({"solve", (dir / "none.json").string()}).code, 2);
    EXPECT_EQ(Tool({"solve", "--bound", "0", "x.json"}).code, 64);
    EXPECT_EQ(Tool({"solve", "--bound", "ten", "x.json"}).code, 64);
}

using HintCommand = ToolTest;

TEST_F(HintCommand, PrintsTheNextSwipeAndTheFewestFromWhereTheSwipesLeaveTheBoard)
{
    const std::string file = Write("corner.json", MakeLevel({"s r r", "s m .", "s r s"}, {1, 0}, {1, 2}));
    const ToolResult start = Tool({"hint", file});
    EXPECT_EQ(start.code, 0) << start.err;
    EXPECT_EQ(start.out, "next R\nfewest 3\nR D L\n");
    EXPECT_EQ(Tool({"hint", "--after", "R", file}).out, "next D\nfewest 2\nD L\n");
    // Up undoes the down: the way back is the way on.
    EXPECT_EQ(Tool({"hint", "--after", "RDU", file}).out, "next D\nfewest 2\nD L\n");
    EXPECT_EQ(Tool({"hint", "--after", "RDL", file}).out, "solved already\n");
}

TEST_F(HintCommand, BadSwipesAndOptions)
{
    const std::string file = Write("corner.json", MakeLevel({"s r r", "s m .", "s r s"}, {1, 0}, {1, 2}));
    EXPECT_EQ(Tool({"hint", "--after", "X", file}).code, 64);
    // The hole is in the last column, so there is no tile to its right that could travel left.
    const ToolResult illegal = Tool({"hint", "--after", "L", file});
    EXPECT_EQ(illegal.code, 1);
    EXPECT_NE(illegal.err.find("not allowed"), std::string::npos) << illegal.err;
    EXPECT_EQ(Tool({"hint", (dir / "none.json").string()}).code, 2);
}

} // namespace

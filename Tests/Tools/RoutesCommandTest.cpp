/*
 * Checks what the routes command prints: the solved line, a line for each route from finish to
 * start and, with --split, the two halves at the mine entrance. Exit codes for bad files and
 * misuse are covered too.
 */
#include "Tests/Tools/ToolRun.h"

namespace
{

using Boards::MakeLevel;

using RoutesCommand = ToolTest;

TEST_F(RoutesCommand, PrintsEveryCandidateFinishFirst)
{
    const std::string file = Write("ring.json", MakeLevel({"r r r", "r . r", "r r r"}, {2, 2}, {0, 0}));
    const ToolResult result = Tool({"routes", file});
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.out, "solved 2\n0,0 0,1 0,2 1,2 2,2\n0,0 1,0 2,0 2,1 2,2\n");
}

TEST_F(RoutesCommand, ChecksTheShuffledArrangementOnly)
{
    // The two arrangements differ, and the verdict is on itemsShuffled, where m stands between the
    // r tiles at 1,0 and 1,2.
    Pomora::Orevane::Level level = MakeLevel({"s r s", "s m s", ". r s"}, {1, 0}, {1, 2});
    level.items = MakeLevel({"s r s", "s r s", ". m s"}, {1, 0}, {1, 2}).itemsShuffled;
    const ToolResult result = Tool({"routes", Write("gap.json", level)});
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.out, "unsolved\n");
}

TEST_F(RoutesCommand, SplitShowsBothSidesOfTheMineEntrance)
{
    // Rows are written top first, so the x tiles lie at 0,0 and 2,0. The route jumps between them
    // and the split cuts there. Both halves run from start to finish, the reverse of the route
    // line.
    const std::string tunnel = Write("tunnel.json", MakeLevel({"r . r", "r s r", "x s x"}, {2, 2}, {0, 2}));
    EXPECT_EQ(Tool({"routes", "--split", tunnel}).out,
              "solved 1\n0,2 0,1 0,0 2,0 2,1 2,2\nbefore: 2,2 2,1 2,0\nafter: 0,0 0,1 0,2\n");
    // With no entrance the whole route goes under "before:", and "after:" is printed with nothing
    // behind it.
    const std::string plain = Write("plain.json", MakeLevel({"s r s", "s r s", ". r s"}, {1, 0}, {1, 2}));
    EXPECT_EQ(Tool({"routes", "--split", plain}).out, "solved 1\n1,2 1,1 1,0\nbefore: 1,0 1,1 1,2\nafter:\n");
}

TEST_F(RoutesCommand, FaultyOrUnreadableFilesExitTwoWithAMessage)
{
    const std::string faulty = Write("faulty.json", R"({"isLevelCorrect": true})");
    ToolResult result = Tool({"routes", faulty});
    EXPECT_EQ(result.code, 2);
    EXPECT_TRUE(result.out.empty());
    EXPECT_NE(result.err.find("faulty.json: needUpdateShuffle: missing"), std::string::npos) << result.err;

    result = Tool({"routes", (dir / "absent.json").string()});
    EXPECT_EQ(result.code, 2);
    EXPECT_NE(result.err.find("absent.json"), std::string::npos);
}

TEST_F(RoutesCommand, MisuseIsAUsageError)
{
    EXPECT_EQ(Tool({}).code, 64);
    EXPECT_EQ(Tool({"route"}).code, 64);
    EXPECT_EQ(Tool({"routes"}).code, 64);
    EXPECT_EQ(Tool({"routes", "--splits", "a.json"}).code, 64);
}

} // namespace

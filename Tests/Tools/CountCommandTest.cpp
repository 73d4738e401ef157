/*
 * Runs the count command on small boards written to files and checks the printed number of routes,
 * and that bad files and bad arguments give different exit codes.
 */
#include "Tests/Tools/ToolRun.h"

namespace
{

using Boards::MakeLevel;

using CountCommand = ToolTest;

TEST_F(CountCommand, PrintsHowManyRoutesTheBoardOffersAsItStands)
{
    // The empty centre leaves two ways round from 2,2 to 0,0.
    EXPECT_EQ(Tool({"count", Write("ring.json", MakeLevel({"r r r", "r . r", "r r r"}, {2, 2}, {0, 0}))}).out,
              "2\n");
    // Finish, the two gold bars in either order, start; and no route while a tile blocks the line.
    EXPECT_EQ(
        Tool({"count", Write("golds.json", MakeLevel({"r r r s", "g r g s", "r r r ."}, {1, 0}, {1, 2}))})
            .out,
        "2\n");
    const ToolResult blocked =
        Tool({"count", Write("gap.json", MakeLevel({"s r s", "s m s", ". r s"}, {1, 0}, {1, 2}))});
    // A board with no route is a valid answer, so the command succeeds and prints 0.
    EXPECT_EQ(blocked.code, 0);
    EXPECT_EQ(blocked.out, "0\n");
}

TEST_F(CountCommand, FaultyFilesExitTwoAndMisuseIsAUsageError)
{
    const ToolResult faulty = Tool({"count", Write("faulty.json", R"({"isLevelCorrect": true})")});
    EXPECT_EQ(faulty.code, 2);
    EXPECT_TRUE(faulty.out.empty());
    EXPECT_NE(faulty.err.find("faulty.json"), std::string::npos) << faulty.err;
    EXPECT_EQ(Tool({"count"}).code, 64);
    EXPECT_EQ(Tool({"count", "--split", "a.json"}).code, 64);
}

} // namespace

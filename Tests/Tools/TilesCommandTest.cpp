#include "Tests/Tools/ToolRun.h"

namespace
{

using Boards::MakeLevel;

using TilesCommand = ToolTest;

// Rows top (largest z) first. Gold and mine cells are rail tiles and tile like any other;
// movable, static and the hole never join.
TEST_F(TilesCommand, PrintsEveryRailCellColumnByColumn)
{
    const std::string file = Write("board.json", MakeLevel({"m g r", //
                                                            "r r x", //
                                                            "r . s", //
                                                            "r m x"},
                                                           {0, 0}, {2, 3}));
    const ToolResult result = Tool({"tiles", file});
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.out, "0,0 Straight 0\n" // start: joined downwards off the board
                          "0,1 Straight 0\n"
                          "0,2 Turn 90\n"
                          "1,2 Cross3 270\n" // the hole below does not join
                          "1,3 Turn 90\n"
                          "2,0 Cross4 0\n"     // a lone rail
                          "2,2 Turn 270\n"     // a static tile below does not join
                          "2,3 Cross3 180\n"); // finish: joined upwards off the board
}

TEST_F(TilesCommand, BadFilesAndMisuseAreReported)
{
    const ToolResult bad = Tool({"tiles", Write("bad.json", "{")});
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.err.find("bad.json"), std::string::npos) << bad.err;
    EXPECT_EQ(Tool({"tiles"}).code, 64);
    EXPECT_EQ(Tool({"tiles", "a.json", "b.json"}).code, 64);
}

} // namespace

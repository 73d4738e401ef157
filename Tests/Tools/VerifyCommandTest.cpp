#include "Tests/Tools/ToolRun.h"

namespace
{

using Boards::MakeLevel;

class VerifyCommand : public ToolTest
{
protected:
    // Needs two swipes: the plain tile leaves the gap, the rail comes in.
    Pomora::Orevane::Level Good() const
    {
        Pomora::Orevane::Level level = MakeLevel({"s r s", ". m r", "s r s"}, {1, 0}, {1, 2});
        level.isLevelCorrect = true;
        return level;
    }

    std::vector<std::string> Rows(const std::string& out) const
    {
        std::vector<std::string> rows;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);)
            rows.push_back(line);
        return rows;
    }
};

TEST_F(VerifyCommand, PassesASoundDatabaseAndTabulatesIt)
{
    Write("a.json", Good());
    Write("levels.json", R"(["a.json", "a.json"])");
    const ToolResult result = Tool({"verify", (dir / "levels.json").string()});
    EXPECT_EQ(result.code, 0) << result.out << result.err;
    EXPECT_EQ(result.out, "  #  file    size  gold mines moves  result\n"
                          "  1  a.json  3x3      0     0     2  ok\n"
                          "  2  a.json  3x3      0     0     2  ok\n"
                          "2 levels, all pass\n");
}

TEST_F(VerifyCommand, CatchesEachKindOfBrokenLevel)
{
    Write("good.json", Good());
    Pomora::Orevane::Level unsolvable = MakeLevel({"s r s", ". m s", "s r s"}, {1, 0}, {1, 2});
    unsolvable.isLevelCorrect = true;
    Write("unsolvable.json", unsolvable);
    Pomora::Orevane::Level solved = MakeLevel({"s r s", ". r m", "s r s"}, {1, 0}, {1, 2});
    solved.isLevelCorrect = true;
    Write("solved.json", solved);
    Write("invalid.json", R"({"size": [3, 3]})");
    Pomora::Orevane::Level unmarked = Good();
    unmarked.isLevelCorrect = false;
    Write("unmarked.json", unmarked);
    Write("levels.json",
          R"(["good.json", "unsolvable.json", "solved.json", "invalid.json", "unmarked.json"])");

    // A file that is no level at all outweighs levels that fail their checks.
    const ToolResult result = Tool({"verify", (dir / "levels.json").string()});
    EXPECT_EQ(result.code, 2);
    EXPECT_EQ(result.err, (dir / "invalid.json").string() + ": isLevelCorrect: missing\n");
    const std::vector<std::string> rows = Rows(result.out);
    ASSERT_EQ(rows.size(), 7u) << result.out;
    EXPECT_NE(rows[1].find("ok"), std::string::npos);
    EXPECT_NE(rows[2].find("unsolvable"), std::string::npos);
    EXPECT_NE(rows[3].find("solved at start"), std::string::npos);
    EXPECT_NE(rows[4].find("invalid file: "), std::string::npos);
    EXPECT_NE(rows[4].find("isLevelCorrect: missing"), std::string::npos);
    EXPECT_NE(rows[5].find("not marked correct"), std::string::npos);
    EXPECT_EQ(rows[6], "5 levels, 4 failed");

    Write("levels.json", R"(["good.json", "unsolvable.json"])");
    EXPECT_EQ(Tool({"verify", (dir / "levels.json").string()}).code, 1);
}

TEST_F(VerifyCommand, OneLevelOrAnUnreadableDatabase)
{
    const ToolResult one = Tool({"verify", Write("good.json", Good())});
    EXPECT_EQ(one.code, 0);
    EXPECT_EQ(Rows(one.out).back(), "1 level, all pass");

    Write("outside.json", R"(["../good.json"])");
    const ToolResult outside = Tool({"verify", (dir / "outside.json").string()});
    EXPECT_EQ(outside.code, 2);
    EXPECT_NE(outside.err.find("inside the database's folder"), std::string::npos);
    EXPECT_EQ(Tool({"verify", (dir / "absent.json").string()}).code, 2);
}

} // namespace

/*
 * Runs the verify command on small 3x3 boards and checks its exit code, its table and its error
 * text. Each test writes level files, then usually a database, a JSON list of file names in play
 * order, and hands that database to the tool. Rows splits the output so that a test can look at
 * one level's line: row 0 is the header, and in the plain report level n stands in row n.
 */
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
        // Rows run from the largest z down, so the start {1, 0} is the middle of the last string
        // and the finish {1, 2} the middle of the first. The cell between them, {1, 1}, is the one
        // that needs a rail.
        Pomora::Orevane::Level level = MakeLevel({"s r s", ". m r", "s r s"}, {1, 0}, {1, 2});
        // Without this mark verify fails the level as "not marked correct", whatever its board.
        level.isLevelCorrect = true;
        return level;
    }

    // getline yields no empty row after the final line break, so back() is the last line printed.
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
    // The gap is already at {1, 1}, so one swipe of the rail to its right solves it.
    Pomora::Orevane::Level one = MakeLevel({"s r s", "r . s", "s r s"}, {1, 0}, {1, 2});
    one.isLevelCorrect = true;
    Write("b.json", one);
    Write("levels.json", R"(["a.json", "b.json"])");
    const ToolResult result = Tool({"verify", (dir / "levels.json").string()});
    EXPECT_EQ(result.code, 0) << result.out << result.err;
    // Compared whole, so column widths count too. The fewest swipes go 2, 1 while the levels go 1,
    // 2: exactly opposite orders, hence a rank correlation of -1.00.
    EXPECT_EQ(result.out, "  #  file    size  gold mines moves routes  result\n"
                          "  1  a.json  3x3      0     0     2      1  ok\n"
                          "  2  b.json  3x3      0     0     1      1  ok\n"
                          "2 levels, all pass\n"
                          "climb: rank correlation of fewest swipes with the level -1.00, at most 1 levels in a "
                          "row without a breather\n");
}

TEST_F(VerifyCommand, RefusesALevelThatMirrorsAnother)
{
    Write("a.json", Good());
    // The same board mirrored left to right, and then front to back as well.
    Pomora::Orevane::Level left = MakeLevel({"s r s", "r m .", "s r s"}, {1, 0}, {1, 2});
    left.isLevelCorrect = true;
    Write("left.json", left);
    // Start and finish trade places here; as the rows read the same from top and bottom, that is
    // the front to back mirror.
    Pomora::Orevane::Level turned = MakeLevel({"s r s", "r m .", "s r s"}, {1, 2}, {1, 0});
    turned.isLevelCorrect = true;
    Write("turned.json", turned);
    // Differs from left.json in its bottom row, so it must not be taken for a copy.
    Pomora::Orevane::Level other = MakeLevel({"s r s", "r m .", "r s s"}, {1, 0}, {1, 2});
    other.isLevelCorrect = true;
    Write("other.json", other);
    Write("levels.json", R"(["a.json", "left.json", "turned.json", "other.json"])");
    const std::vector<std::string> rows = Rows(Tool({"verify", (dir / "levels.json").string()}).out);
    // A header and four level rows; an assertion, because the lines below index up to rows[4].
    ASSERT_GE(rows.size(), 5u);
    EXPECT_NE(rows[2].find("the same board as level 1, or its mirror image"), std::string::npos) << rows[2];
    EXPECT_NE(rows[3].find("the same board as level 1, or its mirror image"), std::string::npos) << rows[3];
    // Looks for the duplicate message alone; the row may carry another result.
    EXPECT_EQ(rows[4].find("the same board"), std::string::npos) << rows[4];
}

TEST_F(VerifyCommand, TablesTheClimbAndHoldsItToItsTargets)
{
    // Two, then one, then three swipes: a breather at the second level.
    Write("two.json", Good());
    Pomora::Orevane::Level one = MakeLevel({"s r s", "r . s", "s r s"}, {1, 0}, {1, 2});
    one.isLevelCorrect = true;
    Write("one.json", one);
    // Needs the most swipes of the three boards, which gives it the highest rank.
    Pomora::Orevane::Level again = MakeLevel({"s r s", "s m r", "s r ."}, {1, 0}, {1, 2});
    again.isLevelCorrect = true;
    Write("again.json", again);
    Write("levels.json", R"(["two.json", "one.json", "again.json"])");
    const std::string database = (dir / "levels.json").string();

    const ToolResult table = Tool({"verify", "--table", database});
    EXPECT_EQ(table.code, 0) << table.out;
    const std::vector<std::string> rows = Rows(table.out);
    // Heading, separator and three level rows come first; the climb line is the last of the seven.
    ASSERT_EQ(rows.size(), 7u) << table.out;
    EXPECT_EQ(rows[0], "| level | size | gold bars | mines | fewest swipes | routes |");
    EXPECT_EQ(rows[2], "| 1 | 3x3 | 0 | 0 | 2 | 1 |");
    EXPECT_EQ(rows[3], "| 2 | 3x3 | 0 | 0 | 1 | 1 |");
    // The swipe ranks 2, 1, 3 against levels 1, 2, 3 differ by 1, 1 and 0, so the rank correlation
    // is 1 - 6 * 2 / (3 * 8) = 0.50. The easier second level splits the climb into runs of one
    // level each.
    EXPECT_EQ(rows[6], "climb: rank correlation of fewest swipes with the level 0.50, at most 1 levels in a row "
                       "without a breather");

    // The correlation target is given in hundredths, and meeting it exactly passes: 50 against
    // 0.50. A breather in every 2 levels allows the runs of one found here.
    EXPECT_EQ(Tool({"verify", "--breathers", "2", "--rank-correlation", "50", database}).code, 0);
    // Both targets are missed, and both have to be named in the output. These are failed checks
    // rather than bad files, hence exit code 1.
    const ToolResult steep = Tool({"verify", "--breathers", "1", "--rank-correlation", "85", database});
    EXPECT_EQ(steep.code, 1);
    EXPECT_NE(steep.out.find("the rank correlation is under 0.85"), std::string::npos) << steep.out;
    EXPECT_NE(steep.out.find("1 levels in a row without a breather, where one in every 1 is wanted"),
              std::string::npos)
        << steep.out;
}

TEST_F(VerifyCommand, CatchesEachKindOfBrokenLevel)
{
    Write("good.json", Good());
    // The line from start to finish takes three rails and the board has two, so no order of swipes
    // can solve it.
    Pomora::Orevane::Level unsolvable = MakeLevel({"s r s", ". m s", "s r s"}, {1, 0}, {1, 2});
    unsolvable.isLevelCorrect = true;
    Write("unsolvable.json", unsolvable);
    // The middle rail is in place from the beginning, which leaves the player nothing to do.
    Pomora::Orevane::Level solved = MakeLevel({"s r s", ". r m", "s r s"}, {1, 0}, {1, 2});
    solved.isLevelCorrect = true;
    Write("solved.json", solved);
    // Well-formed JSON that lacks level fields, so the fault comes from reading the level and not
    // from parsing the text.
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
    // A header, five levels, the summary and the climb line. The unreadable file keeps its own
    // row, so later levels keep their numbers.
    ASSERT_EQ(rows.size(), 8u) << result.out;
    EXPECT_NE(rows[1].find("ok"), std::string::npos);
    EXPECT_NE(rows[2].find("unsolvable"), std::string::npos);
    EXPECT_NE(rows[3].find("solved at start"), std::string::npos);
    EXPECT_NE(rows[4].find("invalid file: "), std::string::npos);
    EXPECT_NE(rows[4].find("isLevelCorrect: missing"), std::string::npos);
    EXPECT_NE(rows[5].find("not marked correct"), std::string::npos);
    // The unreadable file counts among the failures, next to the unsolvable, solved and unmarked
    // levels.
    EXPECT_EQ(rows[6], "5 levels, 4 failed");

    // Checked in separate processes, the same rows in the same order.
    const ToolResult forked = Tool({"verify", "--jobs", "3", (dir / "levels.json").string()});
    EXPECT_EQ(forked.code, 2);
    EXPECT_EQ(forked.out, result.out);
    EXPECT_EQ(forked.err, result.err);

    // With the unreadable file gone from the list, the failed check alone decides the code, which
    // drops from 2 to 1.
    Write("levels.json", R"(["good.json", "unsolvable.json"])");
    EXPECT_EQ(Tool({"verify", (dir / "levels.json").string()}).code, 1);
}

TEST_F(VerifyCommand, OneLevelOrAnUnreadableDatabase)
{
    // Given a level file instead of a database, verify treats it as a list of one, and the summary
    // uses the singular and ends the output.
    const ToolResult one = Tool({"verify", Write("good.json", Good())});
    EXPECT_EQ(one.code, 0);
    EXPECT_EQ(Rows(one.out).back(), "1 level, all pass");

    // The message must name the folder rule, which tells a path refused for its place from one
    // that is merely absent.
    Write("outside.json", R"(["../good.json"])");
    const ToolResult outside = Tool({"verify", (dir / "outside.json").string()});
    EXPECT_EQ(outside.code, 2);
    EXPECT_NE(outside.err.find("inside the database's folder"), std::string::npos);
    EXPECT_EQ(Tool({"verify", (dir / "absent.json").string()}).code, 2);
}

} // namespace

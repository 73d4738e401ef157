/*
 * Puts one small valid level through parsing and formatting, then breaks it in one way at a time
 * to see that the error names the right place. Each case of the table takes a fresh copy of the
 * valid document, spoils it and feeds its text to the parser, so a case depends on no other. The
 * expected members also pin the order of the parser's checks, because some spoiled documents break
 * more than one rule. The last test covers text that breaks off and a path that cannot be read.
 */
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

namespace
{

using Pomora::Orevane::Level;
using Pomora::Orevane::LevelFile;
using Pomora::Orevane::LevelFileError;
using Json = nlohmann::json;

// Two columns of three rows with a mine pair and a gold bar.
Json ValidLevel()
{
    return Json::parse(R"({
        "isLevelCorrect": true,
        "needUpdateShuffle": false,
        "size": [2, 3],
        "items": [[2, 2, 2], [1, 0, 3]],
        "itemsShuffled": [[2, 0, 2], [1, 2, 3]],
        "extraProps": [[2, 0, 1], [0, 0, 2]],
        "start": [0, 0],
        "finish": [0, 2]
    })");
}

TEST(LevelFile, ReadsEveryMemberInTheDocumentedIndexOrder)
{
    Level level = LevelFile::Parse(ValidLevel().dump(), "a.json");
    EXPECT_TRUE(level.isLevelCorrect);
    EXPECT_FALSE(level.needUpdateShuffle);
    EXPECT_EQ(level.size, glm::ivec2(2, 3));
    EXPECT_EQ(level.itemsShuffled[1].ints[2], 3); // x = 1, z = 2
    EXPECT_EQ(level.items[1].ints[1], 0);
    EXPECT_EQ(level.extraProps[0].ints[2], 1);
    EXPECT_EQ(level.start, glm::ivec2(0, 0));
    EXPECT_EQ(level.finish, glm::ivec2(0, 2));
}

TEST(LevelFile, FormatReadsBackTheSameLevel)
{
    Level level = LevelFile::Parse(ValidLevel().dump(), "a.json");
    Level again = LevelFile::Parse(LevelFile::Format(level), "b.json");
    // The comparison is between JSON values, so spacing and member order play no part. The level
    // has been formatted twice by now, and a member lost or changed on either trip would show
    // against the original document.
    EXPECT_EQ(Json::parse(LevelFile::Format(again)), ValidLevel());
}

// spoil edits the valid document in place. member has to match the reported member exactly, while
// detail need only occur somewhere in the message. name becomes the end of the test's name, so it
// has to be unique and made of letters, digits and underscores.
struct Fault
{
    const char* name;
    std::function<void(Json&)> spoil;
    const char* member;
    const char* detail;
};

class LevelFileFaults : public ::testing::TestWithParam<Fault>
{
};

TEST_P(LevelFileFaults, NamesFileMemberAndIndexOfTheFirstFault)
{
    Json level = ValidLevel();
    GetParam().spoil(level);
    try
    {
        LevelFile::Parse(level.dump(), "levels/bad.json");
        // Reached only when the spoiled text was accepted. An exception of another type passes the
        // handler below and fails the test as well.
        FAIL() << "accepted";
    }
    catch (const LevelFileError& error)
    {
        EXPECT_EQ(error.File(), "levels/bad.json");
        EXPECT_EQ(error.Member(), GetParam().member) << error.what();
        EXPECT_NE(std::string(error.what()).find(GetParam().detail), std::string::npos) << error.what();
    }
}

// Cells are scanned column by column, which decides the index expected: with mines at (0, 0), (1,
// 0) and (1, 2) the third is [1][2], and with (1, 2) cleared the one left alone is [0][0]. The
// code 4294967298 is 2^32 + 2, so cut to 32 bits it would pass as a valid 2.
INSTANTIATE_TEST_SUITE_P(
    Invariants, LevelFileFaults,
    ::testing::Values(
        Fault{"missing_member", [](Json& j) { j.erase("finish"); }, "finish", "missing"},
        Fault{"unknown_member", [](Json& j) { j["moves"] = 3; }, "moves", "unknown member"},
        Fault{"flag_not_bool", [](Json& j) { j["isLevelCorrect"] = 1; }, "isLevelCorrect", "true or false"},
        Fault{"size_not_pair", [](Json& j) { j["size"] = {2}; }, "size", "[x, z]"},
        Fault{"size_without_rows",
              [](Json& j) {
                  j["size"] = {2, 0};
              },
              "size", "at least one"},
        Fault{"board_past_the_largest",
              [](Json& j) {
                  // The tables keep their two columns, so blaming size requires the limit to be
                  // tested before the tables are measured against it.
                  j["size"] = {300, 300};
              },
              "size", "300 x 300 is past the largest board, 12 x 12"},
        Fault{"too_few_columns", [](Json& j) { j["itemsShuffled"].erase(1); }, "itemsShuffled",
              "size says 2"},
        Fault{"short_column", [](Json& j) { j["itemsShuffled"][1].erase(2); }, "itemsShuffled[1]",
              "size says 3"},
        Fault{"extras_short", [](Json& j) { j["extraProps"][0].erase(0); }, "extraProps[0]", "size says 3"},
        Fault{"code_not_integer", [](Json& j) { j["itemsShuffled"][1][0] = 1.5; }, "itemsShuffled[1][0]",
              "integer"},
        Fault{"code_too_large", [](Json& j) { j["itemsShuffled"][0][2] = 4; }, "itemsShuffled[0][2]",
              "code 4"},
        Fault{"code_beyond_int32", [](Json& j) { j["itemsShuffled"][0][2] = 4294967298LL; },
              "itemsShuffled[0][2]", "out of range"},
        Fault{"extra_negative", [](Json& j) { j["extraProps"][1][1] = -1; }, "extraProps[1][1]", "code -1"},
        Fault{"items_not_table",
              [](Json& j) {
                  // Two entries match the two columns of size, so the count passes and the fault
                  // falls on the first column, which is a number.
                  j["items"] = {1, 2};
              },
              "items[0]", "array of integers"},
        Fault{"start_off_board",
              [](Json& j) {
                  // Columns run from 0 to 1, so x = 2 is the first one off the board.
                  j["start"] = {2, 0};
              },
              "start", "off the board"},
        Fault{"finish_negative",
              [](Json& j) {
                  j["finish"] = {0, -1};
              },
              "finish", "off the board"},
        Fault{"start_is_finish",
              [](Json& j) {
                  j["finish"] = {0, 0};
              },
              "finish", "same cell"},
        Fault{"no_empty_cell", [](Json& j) { j["itemsShuffled"][0][1] = 1; }, "itemsShuffled", "no Empty"},
        Fault{"second_empty_cell", [](Json& j) { j["itemsShuffled"][1][1] = 0; }, "itemsShuffled[1][1]",
              "second Empty"},
        Fault{"single_mine", [](Json& j) { j["extraProps"][1][2] = 0; }, "extraProps[0][0]",
              "without its partner"},
        Fault{"third_mine", [](Json& j) { j["extraProps"][1][0] = 2; }, "extraProps[1][2]", "third"},
        Fault{"not_an_object", [](Json& j) { j = Json::array(); }, "", "JSON object"}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

TEST(LevelFile, TextThatIsNotJsonAndMissingFilesAreFaults)
{
    EXPECT_THROW(LevelFile::Parse("{\"size\": [2,", "x.json"), LevelFileError);
    try
    {
        LevelFile::Read("/nonexistent/level.json");
        FAIL();
    }
    catch (const LevelFileError& error)
    {
        EXPECT_EQ(error.File(), "/nonexistent/level.json");
    }
}

} // namespace

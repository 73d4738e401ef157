/*
 * Feeds damaged level files and level lists to the command-line tool and checks that each is
 * refused with exit code 2 and a single line that starts with the file's path. Each table row
 * holds a way to make the bad input and the fault expected for it, and one parameterised test body
 * runs every row. Most rows start from a sound level and spoil its text, so that one fault is
 * present at a time. Level files go through six commands, lists through verify alone.
 */
#include "Tests/Tools/ToolRun.h"

#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <functional>

namespace
{

using Json = nlohmann::json;

// A sound 3 x 3 level, as text to spoil.
Json Sound()
{
    // Formatted by the level writer and parsed back, so cases can change it either as JSON or as
    // text.
    return Json::parse(Pomora::Orevane::LevelFile::Format(
        Boards::MakeLevel({"s r s", ". m r", "s r s"}, {1, 0}, {1, 2})));
}

std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    // Changes the first match only. When `from` is absent, find gives npos and replace throws, so
    // a case whose pattern no longer matches fails instead of testing an unspoiled level.
    text.replace(text.find(from), from.size(), to);
    return text;
}

std::string Nested(int depth)
{
    // Nested(3) is "[[[]]]": balanced, so depth is the only thing wrong with it.
    return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

struct Hostile
{
    const char* name;
    // Writes the file at `path` (a level unless the case says otherwise).
    std::function<void(const std::filesystem::path& path)> make;
    // Path of the faulty value as the tool prints it, such as "size[0]".
    std::string member; // "" when the fault is the file as a whole
    // Looked for anywhere in the message, so a fragment is enough.
    std::string detail;
};

void Text(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::function<void(const std::filesystem::path&)> AsText(std::string text)
{
    // The text is captured by value because the function is called long after this one has
    // returned, when the test runs.
    return [text](const std::filesystem::path& path) { Text(path, text); };
}

std::function<void(const std::filesystem::path&)> Spoiled(std::function<std::string(std::string)> spoil)
{
    // dump() without arguments writes no spaces, which is why the patterns in the cases are
    // written like "start":[1,0].
    return [spoil](const std::filesystem::path& path) { Text(path, spoil(Sound().dump())); };
}

const Hostile CASES[] = {
    {"size_past_a_double", AsText(R"({"size": [1e309, 6]})"), "size[0]", "number overflow parsing '1e309'"},
    {"start_past_a_double",
     Spoiled([](std::string s) { return Replace(s, R"("start":[1,0])", R"("start":[-1e309,0])"); }), "start[0]",
     "number overflow"},
    {"board_past_the_bound",
     [](const std::filesystem::path& path)
     {
         // Built small and then enlarged, with all three grids filled to 300 rows of 300, so that
         // they agree with the size and only the bound is broken.
         Pomora::Orevane::Level level = Boards::MakeLevel({"r . r"}, {0, 0}, {2, 0});
         level.size = {300, 300};
         level.itemsShuffled.assign(300, {std::vector<std::int32_t>(300, 2)});
         level.itemsShuffled[0].ints[0] = 0;
         level.items = level.extraProps = level.itemsShuffled;
         Pomora::Orevane::LevelFile::Write(level, path);
     },
     "size", "300 x 300 is past the largest board, 12 x 12"},
    {"member_given_twice", Spoiled([](std::string s) { return Replace(s, R"("start")", R"("size":[3,3],"start")"); }),
     "size", "given twice"},
    {"long_member_name", AsText("{\"" + std::string(100000, 'k') + "\": 1}"), std::string(80, 'k') + "...",
     "unknown member"},
    {"ten_megabytes", AsText("{\"" + std::string(10 << 20, 'k') + "\": 1}"), "", "is larger than 1048576 bytes"},
    {"long_unterminated_string", AsText("{\"size\": \"" + std::string(100000, 'x')), "size",
     "not valid JSON"},
    {"nested_past_any_level", AsText(Nested(100000)), "[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]",
     "nested deeper than 16"},
    {"trailing_text", Spoiled([](std::string s) { return s + " {}"; }), "", "not valid JSON"},
    {"empty_file", AsText(""), "", "not valid JSON"},
    {"bad_utf8", AsText("{\"size\": \"\xC3\x28\"}"), "size", "not valid JSON"},
    {"nul_bytes", AsText(std::string("{\"size\"\0: 1}", 12)), "size", "not valid JSON"},
    {"code_past_int64",
     [](const std::filesystem::path& path)
     {
         // 424242 is a marker to find in the dumped text. The twenty nines are put in afterwards
         // as text, since they exceed what a 64-bit integer in the Json value can hold.
         Json level = Sound();
         level["itemsShuffled"][0][1] = 424242;
         Text(path, Replace(level.dump(), "424242", "99999999999999999999"));
     },
     "itemsShuffled[0][1]", "expected an integer"},
    {"a_folder", [](const std::filesystem::path& path) { std::filesystem::create_directories(path); }, "",
     "is not a readable file"},
    {"a_pipe", [](const std::filesystem::path& path) { ::mkfifo(path.c_str(), 0600); }, "",
     "is not a readable file"},
    {"missing", [](const std::filesystem::path&) {}, "", "is not a readable file"},
};

class HostileContent : public ToolTest, public ::testing::WithParamInterface<Hostile>
{
};

// Every command says the fault in one short line naming the file, the member and the index,
// and exits 2; none aborts or hangs.
TEST_P(HostileContent, EveryCommandNamesTheFaultInOneLineAndExitsTwo)
{
    const std::filesystem::path file = dir / "hostile.json";
    // The pipe case has no writer at its other end, so a command that opened it for reading in the
    // usual way would block.
    GetParam().make(file);
    const std::string member = GetParam().member;
    // The start expected of the message: "<path>: size[0]: " with a member, only "<path>: " when
    // the file as a whole is at fault.
    const std::string start = file.string() + ": " + (member.empty() ? "" : member + ": ");
    for (const char* command : {"solve", "hint", "verify", "tiles", "routes", "count"})
    {
        // The same file serves all six commands, and the expectations do not stop the loop, so one
        // run shows every command that fails.
        const ToolResult result = Tool({command, file.string()});
        EXPECT_EQ(result.code, 2) << command << "\n" << result.err.substr(0, 500);
        // rfind from position 0 can match only at the very start, so text printed before the path
        // fails here.
        EXPECT_EQ(result.err.rfind(start, 0), 0u) << command << "\n" << result.err.substr(0, 500);
        EXPECT_NE(result.err.find(GetParam().detail), std::string::npos) << command << "\n"
                                                                          << result.err.substr(0, 500);
        // The first newline must also be the last character. Empty output would make both sides
        // the largest size_t, so it is the prefix check above that catches a silent tool.
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << command << ": more than one line";
        // The limit includes the path, and holds for the 100000-letter member only if its name is
        // cut, as that case expects after 80 letters.
        EXPECT_LT(result.err.size(), 400u) << command;
    }
}

// The row's name becomes the test's name, so it must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Files, HostileContent, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<Hostile>& info) { return std::string(info.param.name); });

// A level list and the fault expected in it. Unlike Hostile, each row names a member, as the test
// puts it into the expected start unconditionally.
struct HostileList
{
    const char* name;
    const char* text;
    const char* member;
    const char* detail;
};

class HostileDatabase : public ToolTest, public ::testing::WithParamInterface<HostileList>
{
};

TEST_P(HostileDatabase, VerifyNamesTheEntryAndExitsTwo)
{
    // A level that really exists, so that in a list such as ["good.json", 7] the first entry is
    // sound and the fault falls on [1].
    Write("good.json", Boards::MakeLevel({"s r s", ". m r", "s r s"}, {1, 0}, {1, 2}));
    std::filesystem::create_directories(dir.parent_path() / (dir.filename().string() + "-outside"));
    // The link lies in the list's folder but points to a sibling folder, so "link/x.json" has no
    // ".." in it and still leads out. The sibling takes its name from this test's own folder.
    std::filesystem::create_symlink(dir.parent_path() / (dir.filename().string() + "-outside"), dir / "link");
    const std::string list = Write("levels.json", GetParam().text);
    const ToolResult result = Tool({"verify", list});
    // This folder is beside `dir`, not in it, so it is removed here, right after the run.
    std::filesystem::remove_all(dir.parent_path() / (dir.filename().string() + "-outside"));
    EXPECT_EQ(result.code, 2) << result.out << result.err;
    const std::string start = list + ": " + GetParam().member + ": ";
    EXPECT_EQ(result.err.rfind(start, 0), 0u) << result.err;
    EXPECT_NE(result.err.find(GetParam().detail), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, HostileDatabase,
    ::testing::Values(HostileList{"number_past_a_double", "[1e309]", "[0]", "number overflow"},
                      HostileList{"not_a_name", R"(["good.json", 7])", "[1]", "expected a level file name"},
                      HostileList{"climbs_out", R"(["good.json", "../x.json"])", "[1]", "inside the database's folder"},
                      HostileList{"link_leads_out", R"(["link/x.json"])", "[0]", "inside the database's folder"},
                      HostileList{"nul_in_name", R"(["good.json\u0000../../etc/passwd"])", "[0]",
                                  "inside the database's folder"},
                      HostileList{"member_given_twice", R"([{"a": 1, "a": 2}])", "[0].a", "given twice"},
                      HostileList{"tables_not_names", "[[1, 2], [3]]", "[0]", "expected a level file name"}),
    [](const ::testing::TestParamInfo<HostileList>& info) { return std::string(info.param.name); });

// A fixture without a parameter, which TEST_F needs.
class EmptyDatabase : public ToolTest
{
};

TEST_F(EmptyDatabase, IsRefused)
{
    const ToolResult result = Tool({"verify", Write("levels.json", "[]")});
    EXPECT_EQ(result.code, 2);
    // Compared whole: the fault is the list itself, so no index follows the path.
    EXPECT_EQ(result.err, (dir / "levels.json").string() + ": lists no level\n");
}

} // namespace

/*
 * Drives the generate command, by options and by recipe, and judges the levels it writes. The
 * fixture's Generate() fixes the options apart from the seed and the output name, and Text() reads
 * files back for exact comparison. Finished levels are checked again by other means: the verify
 * and solve commands, LevelFile::Read, and RoutesByTunnel(), which counts routes on the solved
 * board. The refusal tests look at exit codes and messages.
 */
#include "Tests/Tools/ToolRun.h"

#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelsDatabase.h"

namespace
{

using Pomora::Orevane::Level;
using Pomora::Orevane::LevelFile;

class GenerateCommand : public ToolTest
{
protected:
    // A file that cannot be opened reads as an empty string, so callers comparing two files first
    // assert that the command succeeded.
    std::string Text(const std::string& name) const
    {
        std::ifstream in(dir / name);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The tests below depend on these values: a 5 x 6 board, 3 static tiles, two gold bars and a
    // solution of 6 to 9 swipes.
    ToolResult Generate(const std::string& seed, const std::string& out) const
    {
        return Tool({"generate", "--seed", seed, "--size", "5x6", "--gold", "2", "--mines", "--static", "3",
                     "--spare", "1", "--shuffle", "14", "--moves", "6-9", "--out", (dir / out).string()});
    }
};

TEST_F(GenerateCommand, SameSeedSameLevelOtherSeedOtherLevel)
{
    ASSERT_EQ(Generate("7", "a.json").code, 0);
    ASSERT_EQ(Generate("7", "b.json").code, 0);
    ASSERT_EQ(Generate("8", "c.json").code, 0);
    // The two runs differ only in the output name, so neither the name nor the time of the run may
    // leave a trace in the text.
    EXPECT_EQ(Text("a.json"), Text("b.json"));
    EXPECT_NE(Text("a.json"), Text("c.json"));
}

TEST_F(GenerateCommand, LevelIsSolvableNotSolvedAtStartAndKeepsFixedCells)
{
    const ToolResult result = Generate("11", "level.json");
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_NE(result.out.find("gold 2  mines 2"), std::string::npos) << result.out;

    const ToolResult verified = Tool({"verify", (dir / "level.json").string()});
    EXPECT_EQ(verified.code, 0) << verified.out;
    const ToolResult solved = Tool({"solve", (dir / "level.json").string()});
    const int moves = std::stoi(solved.out.substr(6));
    EXPECT_GE(moves, 6);
    EXPECT_LE(moves, 9);

    const Level level = LevelFile::Read(dir / "level.json");
    EXPECT_TRUE(level.isLevelCorrect);
    EXPECT_EQ(level.start.y, 0);
    EXPECT_EQ(level.finish.y, 5);
    int statics = 0;
    for (int x = 0; x < 5; ++x)
        for (int z = 0; z < 6; ++z)
        {
            // Code 3 marks a static tile, three of which were asked for. Such a cell, and one with
            // a non-zero extraProps entry, must hold the same code in the solved and the shuffled
            // table, since shuffling may not move it.
            const bool fixed = level.items[x].ints[z] == 3 || level.extraProps[x].ints[z] != 0;
            statics += level.items[x].ints[z] == 3;
            if (fixed)
            {
                EXPECT_EQ(level.items[x].ints[z], level.itemsShuffled[x].ints[z]) << x << "," << z;
            }
        }
    EXPECT_EQ(statics, 3);
}

TEST_F(GenerateCommand, RecipeRegeneratesTheWholeSetAndItsDatabase)
{
    Write("recipe.json", R"({
        "database": "levels.json",
        "levels": [
            {"file": "one.json", "seed": 1, "size": [3, 3], "shuffle": 1, "moves": [1, 1]},
            {"file": "sub/two.json", "seed": 2, "size": [4, 5], "gold": 1, "static": 2, "shuffle": 6, "moves": [3, 5]}
        ]
    })");
    std::filesystem::create_directories(dir / "sub");
    ASSERT_EQ(Tool({"generate", "--recipe", (dir / "recipe.json").string()}).code, 0);
    const std::string one = Text("one.json");
    const std::string two = Text("sub/two.json");
    EXPECT_EQ(Text("levels.json"), "[\n  \"one.json\",\n  \"sub/two.json\"\n]\n");
    EXPECT_EQ(Tool({"verify", (dir / "levels.json").string()}).code, 0);

    // A second run over the existing files has to reproduce them, so the result may depend on the
    // recipe alone.
    ASSERT_EQ(Tool({"generate", "--recipe", (dir / "recipe.json").string()}).code, 0);
    EXPECT_EQ(Text("one.json"), one);
    EXPECT_EQ(Text("sub/two.json"), two);
}

TEST_F(GenerateCommand, RefusesRecipesThatWriteOutsideTheirFolderOrCannotBeMet)
{
    // Built from the test folder's own name, so that the file looked for in the parent folder is
    // not one left by another test. The recipe asks for "../" plus this name.
    const std::string outside = dir.filename().string() + "-escaped.json";
    Write("escape.json", R"({"levels": [{"file": "../)" + outside + R"(", "seed": 1, "size": [3, 3]}]})");
    const ToolResult escape = Tool({"generate", "--recipe", (dir / "escape.json").string()});
    EXPECT_EQ(escape.code, 2);
    EXPECT_NE(escape.err.find("levels[0].file"), std::string::npos) << escape.err;
    EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / outside));

    Write("noseed.json", R"({"levels": [{"file": "x.json", "size": [3, 3]}]})");
    EXPECT_NE(
        Tool({"generate", "--recipe", (dir / "noseed.json").string()}).err.find("levels[0].seed: missing"),
        std::string::npos);

    // A 3 x 3 board cannot need 40 swipes.
    const ToolResult impossible = Tool({"generate", "--seed", "1", "--size", "3x3", "--shuffle", "3",
                                        "--moves", "40-50", "--out", (dir / "x.json").string()});
    // Exit 1 is for a request that is well formed but cannot be met, such as this one or the 13x4
    // board below; 64 is for an option that does not parse, such as 3y3.
    EXPECT_EQ(impossible.code, 1);
    EXPECT_NE(impossible.err.find("no attempt"), std::string::npos);
    EXPECT_EQ(Tool({"generate", "--seed", "1", "--size", "3y3", "--out", (dir / "x.json").string()}).code,
              64);
    const ToolResult tooLarge =
        Tool({"generate", "--seed", "1", "--size", "13x4", "--out", (dir / "x.json").string()});
    EXPECT_EQ(tooLarge.code, 1);
    EXPECT_NE(tooLarge.err.find("at most 12 x 12"), std::string::npos) << tooLarge.err;
}

TEST_F(GenerateCommand, RecipeRefusesTheSameBoardTwice)
{
    // The same parameters give the same board: the second entry is a copy of the first.
    Write("recipe.json", R"({"levels": [
        {"file": "a.json", "seed": 4, "size": [4, 5], "gold": 1, "static": 2, "shuffle": 6, "moves": [3, 5]},
        {"file": "b.json", "seed": 9, "size": [3, 3], "shuffle": 1, "moves": [1, 1]},
        {"file": "c.json", "seed": 4, "size": [4, 5], "gold": 1, "static": 2, "shuffle": 6, "moves": [3, 5]}
    ]})");
    // Entries 0 and 2 share seed 4 and every other value but the file name, and the message names
    // the later one as the copy.
    const ToolResult twice = Tool({"generate", "--recipe", (dir / "recipe.json").string()});
    EXPECT_EQ(twice.code, 1);
    EXPECT_NE(twice.err.find("levels[2]: the same board as levels[0], or its mirror image"), std::string::npos)
        << twice.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "levels.json"));
}

// The candidate routes of the designed solution that step through the tunnel, and the others.
std::pair<int, int> RoutesByTunnel(const Level& level)
{
    Level solved = level;
    // The board is judged by itemsShuffled, so the designed solution is copied there before it is
    // examined.
    solved.itemsShuffled = solved.items;
    Pomora::Orevane::RecordBoard board(solved);
    Pathfinder::Path route;
    // Candidates() takes no board and reports on the last one checked, so this call has to come
    // first. It is an EXPECT because ASSERT needs a function returning void.
    EXPECT_TRUE(Pomora::Orevane::PathFinder::IsLevelCompleted(board.level, board.field, route));
    std::pair<int, int> routes{0, 0};
    for (const Pathfinder::Path& path : Pomora::Orevane::PathFinder::Candidates())
    {
        bool through = false;
        // Only two mines in a row on the route count as passing the tunnel; a route that touches
        // one mine alone does not.
        for (int k = 0; k + 1 < path.Count(); ++k)
            through = through || (board.field[path[k]]->IsMine() && board.field[path[k + 1]]->IsMine());
        ++(through ? routes.first : routes.second);
    }
    return routes;
}

TEST_F(GenerateCommand, LoopsForksAndTheTunnelAsShortcutOrTrap)
{
    // Only whether each count is zero matters: "through" has tunnel routes alone, "shortcut" has
    // both kinds, and "trap" has none through the tunnel.
    struct Case
    {
        const char* tunnel;
        bool through; // some route takes the tunnel
        bool around;  // some route goes without it
    };
    for (const Case& c : {Case{"through", true, false}, Case{"shortcut", true, true}, Case{"trap", false, true}})
    {
        const std::string file = (dir / (std::string(c.tunnel) + ".json")).string();
        const ToolResult made = Tool({"generate", "--seed", "5", "--size", "6x8", "--gold", "2", "--tunnel", c.tunnel,
                                      "--loops", "1", "--forks", "1", "--static", "5", "--shuffle", "16",
                                      "--moves", "4-12", "--routes", "1-50", "--out", file});
        ASSERT_EQ(made.code, 0) << c.tunnel << ": " << made.err;
        const auto [through, around] = RoutesByTunnel(LevelFile::Read(file));
        EXPECT_EQ(through > 0, c.through) << c.tunnel;
        EXPECT_EQ(around > 0, c.around) << c.tunnel;
        EXPECT_EQ(Tool({"verify", file}).code, 0) << c.tunnel;
    }
}

TEST_F(GenerateCommand, TheRouteCountOfTheSolvedBoardIsHeldToItsRange)
{
    const std::string file = (dir / "open.json").string();
    const ToolResult made = Tool({"generate", "--seed", "3", "--size", "6x8", "--gold", "1", "--loops", "2",
                                  "--static", "4", "--shuffle", "14", "--moves", "3-12", "--routes", "3-40",
                                  "--out", file});
    ASSERT_EQ(made.code, 0) << made.err;
    const std::size_t at = made.out.find("routes ");
    ASSERT_NE(at, std::string::npos) << made.out;
    const int routes = std::stoi(made.out.substr(at + 7));
    EXPECT_GE(routes, 3);
    EXPECT_LE(routes, 40);
    // Verify counts the same routes on the board the fewest swipes leave.
    EXPECT_NE(Tool({"verify", file}).out.find(" " + std::to_string(routes) + "  ok"), std::string::npos);
}

} // namespace

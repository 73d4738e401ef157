/*
 * Tests the autoplay run, which solves levels by itself and prints a line for each, from its
 * printed output, its error text, its exit code and its pictures. Most tests call App::RunAutoplay
 * through the fixture's Run, with saves in a temporary folder. Others take the command line
 * through ParseOptions, draw real pictures through App::AutoplayMain, or let App::Autoplay take
 * over a game already begun.
 */
#include "App/Autoplay.h"

#include "Project Data/Game/Scripts/GamePlay/Controllers/PlayerController.h"
#include "Scenes/Models/BoardModels.h"
#include "Tests/Game/GameSceneFixture.h"
#include "Tests/Render/OffscreenFixture.h"

#include <gmock/gmock.h>
#include <glm/geometric.hpp>

#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <vector>

namespace
{

using Pomora::Orevane::CellBehaviour;
using Pomora::Orevane::GameController;
using Pomora::Orevane::LevelController;
using Pomora::Orevane::PlayerController;

// The numbers of one output line: "level 2 moves 0 coins 10" becomes 2, 0 and 10.
struct Line
{
    int level, moves, coins;
};

// The lines of an autoplay run, each checked for its form.
std::vector<Line> Lines(const std::string& out)
{
    std::vector<Line> lines;
    std::istringstream in(out);
    std::string text;
    while (std::getline(in, text))
    {
        Line line{};
        std::istringstream words(text);
        std::string level, moves, coins, rest;
        words >> level >> line.level >> moves >> line.moves >> coins >> line.coins;
        // The last read has to fail: a word left over after the coins means the line has the wrong
        // form. A missing or non-numeric value puts the stream in a failed state and is caught by
        // the first test.
        EXPECT_TRUE(words && level == "level" && moves == "moves" && coins == "coins" && !(words >> rest))
            << "not a level line: " << text;
        // Added even when the check failed, so the size of the result is still the number of lines
        // printed.
        lines.push_back(line);
    }
    return lines;
}

// Level sets of the tests' own, in a folder under Tests/.
std::filesystem::path TestLevels(const char* folder, const char* database)
{
    return std::filesystem::path(RAIL_SOURCE_DIR) / "Tests" / folder / "Levels" / database;
}

class AutoplayTest : public ::testing::Test
{
protected:
    // Saves go to the test's own folder, so a test starts without progress. The folder lasts for
    // the whole test, so a second Run continues from the first one's save.
    void SetUp() override { Engine::Storage::SetFolder(saves.Path()); }

    // The first shipped levels are small; a small bound keeps the search short.
    App::AutoplayOptions Levels(int levels) const
    {
        App::AutoplayOptions options;
        options.levels = levels;
        options.stateBound = 20000;
        return options;
    }

    int Run(const App::AutoplayOptions& options)
    {
        // Emptied before each run, so the text checked afterwards belongs to the latest run alone.
        out.str({});
        err.str({});
        return App::RunAutoplay(options, out, err);
    }

    TempFolder saves;
    std::ostringstream out, err;
};

TEST_F(AutoplayTest, PlaysShippedLevelsFromAFreshSaveAndTheNextRunGoesOnFromTheSavedLevel)
{
    ASSERT_EQ(Run(Levels(3)), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    const std::vector<Line> first = Lines(out.str());
    // An ASSERT, since the loop below indexes three lines.
    ASSERT_EQ(first.size(), 3u);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(first[i].level, i + 1);
        EXPECT_GT(first[i].moves, 0);
        // Coins are a running total, so each level must end with more than the one before; the
        // first is compared with 0.
        EXPECT_GT(first[i].coins, i ? first[i - 1].coins : 0);
    }

    // No new folder is set, so this run finds the save that stands after level 3 and must begin at
    // 4.
    ASSERT_EQ(Run(Levels(2)), 0) << err.str();
    const std::vector<Line> second = Lines(out.str());
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].level, 4);
    EXPECT_EQ(second[1].level, 5);
    EXPECT_GT(second[0].coins, first[2].coins);
    EXPECT_GT(second[1].coins, second[0].coins);
}

TEST_F(AutoplayTest, ALevelSolvedAsLaidOutCompletesWithNoMoves)
{
    App::AutoplayOptions options = Levels(2);
    options.scene.levelsDatabase = TestLevels("Game", "solved_first.json");
    ASSERT_EQ(Run(options), 0) << err.str();
    // Each level adds 5 coins although no move was made, and the second line shows the total, 5 +
    // 5 = 10.
    EXPECT_EQ(out.str(), "level 1 moves 0 coins 5\nlevel 2 moves 0 coins 10\n");
}

TEST_F(AutoplayTest, FailsWithTheReasonAndExitCodeOne)
{
    // A null takePicture means the case asks for no pictures. The reason is only part of the
    // expected error text, so the file name that could not be written need not be known.
    struct Case
    {
        const char* name;
        std::filesystem::path database;
        App::PictureTaker takePicture;
        const char* reason;
    };
    const std::vector<Case> cases{
        {"unsolvable board", TestLevels("App", "walled_in_database.json"), nullptr,
         "level 1 did not complete: the move solver found no way to solve it within 20000 arrangements"},
        {"picture not written", TestLevels("Game", "solved_first.json"),
         [](const Engine::Scene&, const std::filesystem::path&) { return false; },
         "level 1 did not complete: could not write"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        App::AutoplayOptions options = Levels(1);
        options.scene.levelsDatabase = c.database;
        if (c.takePicture)
        {
            // The folder and the picture taker are set together; here the taker returns false,
            // which stands for a picture that could not be written.
            options.shotsFolder = saves.Path() / "shots";
            options.takePicture = c.takePicture;
        }
        EXPECT_EQ(Run(options), 1);
        // A level that fails prints no line, not even when its board was solved and only the
        // picture failed.
        EXPECT_EQ(out.str(), "");
        EXPECT_NE(err.str().find(c.reason), std::string::npos) << err.str();
    }
}

// The pictures of a level: the board before its first move, and once the cart has arrived.
TEST_F(AutoplayTest, TakesAPictureBeforeTheFirstMoveAndOneWhenTheCartHasArrived)
{
    // What the game looked like at the moment of each picture. It has to be copied then, because
    // the board has moved on by the time the checks run.
    struct Shot
    {
        std::string file;
        int level;
        bool beforeFirstTap;
        glm::ivec2 hole;
        float cartFromRideEnd;
    };
    std::vector<Shot> shots;
    App::AutoplayOptions options = Levels(2);
    // Two folders deep and not yet there, so the run has to create both; the taker below writes no
    // file that would do it.
    options.shotsFolder = saves.Path() / "shots" / "new";
    options.takePicture = [&](const Engine::Scene&, const std::filesystem::path& file)
    {
        const LevelController& board = *LevelController::instance;
        // The path relative to the shots folder leaves just the name, such as "level-1-start.png".
        shots.push_back(
            {file.lexically_relative(options.shotsFolder).string(), GameController::CurrentLevelIndex(),
             LevelController::isStart, CellBehaviour::EmptyCellPosition(),
             glm::distance(PlayerController::instance->Object().Position(), board.playerFinalPath.back())});
        return true;
    };
    ASSERT_EQ(Run(options), 0) << err.str();
    EXPECT_TRUE(std::filesystem::is_directory(options.shotsFolder));

    ASSERT_EQ(shots.size(), 4u);
    const char* names[] = {"level-1-start.png", "level-1-end.png", "level-2-start.png", "level-2-end.png"};
    for (std::size_t i = 0; i < shots.size(); ++i)
    {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(shots[i].file, names[i]);
        // The level index counts from 0 while the file names count from 1: pictures 0 and 1 belong
        // to index 0, pictures 2 and 3 to index 1.
        EXPECT_EQ(shots[i].level, static_cast<int>(i / 2));
        const bool start = i % 2 == 0;
        EXPECT_EQ(shots[i].beforeFirstTap, start);
        if (!start)
        {
            // Only end pictures are held to this: the cart must be within 0.05 of the last point
            // of its ride.
            EXPECT_LT(shots[i].cartFromRideEnd, 0.05f);
        }
    }
    EXPECT_NE(shots[0].hole, shots[1].hole) << "the end picture comes after the moves";
}

TEST_F(AutoplayTest, CommandLine)
{
    struct Case
    {
        std::vector<const char*> args;
        int autoplay; // levels asked for, or -1 when the line is refused
        const char* refusal;
    };
    // The number must be at least 1 and be the whole word, so "0" and "3x" are refused. Leaving
    // out --autoplay is fine and gives 0, but --shots then has nothing to go with.
    const std::vector<Case> cases{
        {{"--autoplay", "3", "--shots", "out/shots", "--save-dir", "saves"}, 3, ""},
        {{"--save-dir", "saves"}, 0, ""},
        {{"--verbose", "--autoplay", "2"}, 2, ""},
        {{"--autoplay"}, -1, "bad argument '--autoplay'"},
        {{"--autoplay", "0"}, -1, "bad argument '--autoplay'"},
        {{"--autoplay", "3x"}, -1, "bad argument '--autoplay'"},
        {{"--shots", "out/shots"}, -1, "--shots goes with --autoplay"},
        {{"--autoplay", "1", "--screenshot", "a.png"}, -1, "takes no --screenshot or --scene"},
    };
    for (const Case& c : cases)
    {
        // The first entry is the program's name, as in a real argument list; the options follow
        // it.
        std::vector<const char*> argv{"rail-puzzle"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(c.args.empty() ? "" : std::string(c.args[0]) + " ...");
        std::string message;
        const std::optional<::Options> options =
            ParseOptions(static_cast<int>(argv.size()), const_cast<char**>(argv.data()), message);
        if (c.autoplay < 0)
        {
            EXPECT_FALSE(options);
            EXPECT_NE(message.find(c.refusal), std::string::npos) << message;
            // A refused line yields no options, so there is nothing more to read.
            continue;
        }
        ASSERT_TRUE(options) << message;
        EXPECT_EQ(options->autoplay, c.autoplay);
    }
    std::string message;
    const char* full[] = {"rail-puzzle", "--autoplay", "2", "--shots", "out/shots", "--save-dir", "saves"};
    const std::optional<::Options> options = ParseOptions(7, const_cast<char**>(full), message);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->shots, "out/shots");
    EXPECT_EQ(options->saveDir, "saves");
    EXPECT_FALSE(options->verbose);
}

// The binary's pictures, drawn offscreen: the board before the first move and after the ride.
TEST_F(AutoplayTest, WritesTheStartAndEndPicturesOfEachLevel)
{
    REQUIRE_OFFSCREEN(probe, 16, 16);
    // The probe only shows that offscreen drawing works here; it is let go before the run does its
    // own drawing.
    probe.reset();
    Scenes::Models::RegisterModels();
    ::Options options;
    options.autoplay = 1;
    options.shots = (saves.Path() / "shots").string();
    ASSERT_EQ(App::AutoplayMain(options, out, err), 0) << err.str();
    // The run ends by saying how long it took.
    EXPECT_THAT(out.str(), ::testing::MatchesRegex("level 1 moves 1 coins 5\nautoplay: 1 level in [0-9]+\\.[0-9] s\n"));

    auto read = [](const std::filesystem::path& file)
    {
        // Read as binary so that the bytes compared are exactly those of the file.
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string start = read(saves.Path() / "shots" / "level-1-start.png");
    const std::string end = read(saves.Path() / "shots" / "level-1-end.png");
    // A PNG file begins with the byte 0x89 and the letters PNG, so this tells a picture from any
    // other file content.
    EXPECT_EQ(start.substr(0, 4), "\x89PNG");
    EXPECT_EQ(end.substr(0, 4), "\x89PNG");
    EXPECT_GT(start.size(), 10000u) << "a drawn board, not a blank picture";
    EXPECT_NE(start, end);
    // Copied out of the temporary folder so the pictures can be looked at afterwards; overwriting
    // lets the test run again over older copies.
    for (const char* name : {"level-1-start.png", "level-1-end.png"})
        std::filesystem::copy_file(saves.Path() / "shots" / name,
                                   PictureFolder() / ("autoplay-" + std::string(name)),
                                   std::filesystem::copy_options::overwrite_existing);
}

// Autoplay reads the board the game holds, so a level the player has already begun is finished
// from where it stands rather than replayed from its file.
class AutoplayMidLevelTest : public GameSceneTest
{
};

TEST_F(AutoplayMidLevelTest, FinishesALevelFromTheArrangementThePlayerLeft)
{
    Start();
    // Level 1 takes one swipe right from its file; a swipe left first puts a tile in the way.
    Swipe({-1, 0});
    ASSERT_TRUE(WaitForInput());
    // Shows that the swipe really moved a tile; otherwise the move count below would prove
    // nothing.
    ASSERT_EQ(CellBehaviour::EmptyCellPosition(), glm::ivec2(2, 1));

    App::AutoplayOptions options;
    options.levels = 1;
    std::ostringstream out, err;
    EXPECT_EQ(App::Autoplay(host, options, out, err), 0) << err.str();
    // Two moves, one to take back the left swipe and one to the right. A level replayed from its
    // file would report 1.
    EXPECT_EQ(out.str(), "level 1 moves 2 coins 5\n");
}

} // namespace

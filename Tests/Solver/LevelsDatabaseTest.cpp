/*
 * Tests looking levels up by number and loading a database from a list of level files. Lookups are
 * static and go to the database on which Init was called, so a test has to call Init, and keep
 * that database alive, before it asks for a level. The file tests skip Init and inspect the loaded
 * object itself, working in a temporary folder of their own.
 */
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelsDatabase.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelFile.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/MissingObjectError.h"
#include "Tests/Solver/Boards.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{

using namespace Pomora::Orevane;
namespace fs = std::filesystem;

// The widths 1, 2 and 3 tell the levels apart. Init is left to the caller, whose own object has to
// be the registered one for the address comparison to hold.
LevelsDatabase ThreeLevels()
{
    LevelsDatabase database;
    for (int width = 1; width <= 3; ++width)
    {
        Level level;
        level.size = {width, 1};
        database.levels.push_back(level);
    }
    return database;
}

TEST(LevelsDatabase, IndexWrapsAroundTheLevelCount)
{
    LevelsDatabase database = ThreeLevels();
    database.Init();
    EXPECT_EQ(LevelsDatabase::LevelsCount(), 3);
    EXPECT_EQ(LevelsDatabase::GetLevel(0).size.x, 1);
    EXPECT_EQ(LevelsDatabase::GetLevel(3).size.x, 1);
    // 7 wraps to index 1, the level of width 2. Below, 5 wraps to 2, and the equal addresses show
    // that the stored level itself is handed out, not a copy.
    EXPECT_EQ(LevelsDatabase::GetLevel(2 * 3 + 1).size.x, 2);
    EXPECT_EQ(&LevelsDatabase::GetLevel(5), &database.levels[2]);
    EXPECT_THROW(LevelsDatabase::GetLevel(-1), std::out_of_range);
}

TEST(LevelsDatabase, EqualLevelsAreDistinctEntries)
{
    LevelsDatabase database;
    database.levels.resize(2);
    database.Init();
    EXPECT_NE(&LevelsDatabase::GetLevel(0), &LevelsDatabase::GetLevel(1));
}

TEST(LevelsDatabase, NoDatabaseOrNoLevels)
{
    {
        // The scope ends the database's life before the checks that follow. With no levels there
        // is no count to wrap by, so the lookup must throw out_of_range, a different error from
        // having no database.
        LevelsDatabase empty;
        empty.Init();
        EXPECT_THROW(LevelsDatabase::GetLevel(0), std::out_of_range);
    }
    EXPECT_EQ(LevelsDatabase::instance, nullptr); // a database that goes is no longer in use
    EXPECT_THROW(LevelsDatabase::LevelsCount(), MissingObjectError);
    EXPECT_THROW(LevelsDatabase::GetLevel(0), MissingObjectError);
}

class DatabaseFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id and test name keep runs going on side by side out of each other's files.
        dir = fs::temp_directory_path() / ("levels-db-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir / "sub");
    }
    void TearDown() override { fs::remove_all(dir); }

    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // load reads it.
    void Write(const fs::path& file, const std::string& text) const { std::ofstream(dir / file) << text; }

    fs::path dir;
};

TEST_F(DatabaseFiles, LoadsListedFilesBesideTheDatabaseInOrder)
{
    Level wide = Boards::MakeLevel({"r . r"}, {0, 0}, {2, 0});
    Level tall = Boards::MakeLevel({"r", "."}, {0, 0}, {0, 1});
    LevelFile::Write(wide, dir / "sub" / "wide.json");
    LevelFile::Write(tall, dir / "tall.json");
    // Paths are taken from the database file's folder, and a file listed twice gives two entries.
    Write("levels.json", R"(["tall.json", "sub/wide.json", "tall.json"])");
    LevelsDatabase database = LevelsDatabase::Load(dir / "levels.json");
    ASSERT_EQ(database.levels.size(), 3u);
    EXPECT_EQ(database.levels[0].size, glm::ivec2(1, 2));
    EXPECT_EQ(database.levels[1].size, glm::ivec2(3, 1));
    EXPECT_EQ(database.levels[2].size, glm::ivec2(1, 2));
}

TEST_F(DatabaseFiles, RefusesEntriesOutsideItsFolderAndNamesFaultyLevels)
{
    // The path starts inside the folder, but its second step up leaves it.
    Write("up.json", R"(["sub/../../elsewhere.json"])");
    Write("root.json", R"(["/etc/hostname"])");
    // No tall.json is written in this test, yet the fault expected is entry 1: the whole list is
    // checked before a level file is opened.
    Write("number.json", R"(["tall.json", 3])");
    Write("broken.json", R"(["bad.json"])");
    Write("bad.json", R"({"size": [1, 1]})");
    auto member = [&](const char* file)
    {
        try
        {
            LevelsDatabase::Load(dir / file);
        }
        catch (const LevelFileError& error)
        {
            return error.File() + " " + error.Member();
        }
        return std::string("accepted");
    };
    EXPECT_EQ(member("up.json"), (dir / "up.json").string() + " [0]");
    EXPECT_EQ(member("root.json"), (dir / "root.json").string() + " [0]");
    EXPECT_EQ(member("number.json"), (dir / "number.json").string() + " [1]");
    EXPECT_EQ(member("broken.json"), (dir / "bad.json").string() + " isLevelCorrect");
    // A list that cannot be read has no member to blame, hence nothing after the space.
    EXPECT_EQ(member("missing.json"), (dir / "missing.json").string() + " ");
}

} // namespace

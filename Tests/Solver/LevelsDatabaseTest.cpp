/*
 * Exercises the list of levels in two ways: lookup by index through static functions, and loading
 * from a JSON list of file names. The lookup tests fill a database in memory and call Init on it,
 * after which the static functions answer from that object until it is destroyed. The loading
 * tests build small folders on disk and tell levels apart by size, or faults by the file and
 * member the error names. The last test adds symbolic links to decide which entries stay within
 * the list's folder.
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

// Widths 1, 2 and 3 make a level's width its index plus one, so a lookup shows which entry it
// reached. Init is left to the caller, whose own object the static functions must refer to.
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
    // Index 7 leaves 1 after division by 3, so the second level, of width 2, comes back.
    EXPECT_EQ(LevelsDatabase::GetLevel(2 * 3 + 1).size.x, 2);
    // Comparing addresses shows that the entry itself is returned; a copy would fail here.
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
        // The inner scope destroys this database before the checks below. While it is in use, an
        // empty list gives out_of_range; with no database the error is MissingObjectError.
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
        // The process id and test name keep tests running at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("levels-db-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir / "sub");
    }
    void TearDown() override { fs::remove_all(dir); }

    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // load reads it. An existing file is replaced.
    void Write(const fs::path& file, const std::string& text) const { std::ofstream(dir / file) << text; }

    fs::path dir;
};

TEST_F(DatabaseFiles, LoadsListedFilesBesideTheDatabaseInOrder)
{
    Level wide = Boards::MakeLevel({"r . r"}, {0, 0}, {2, 0});
    Level tall = Boards::MakeLevel({"r", "."}, {0, 0}, {0, 1});
    LevelFile::Write(wide, dir / "sub" / "wide.json");
    LevelFile::Write(tall, dir / "tall.json");
    Write("levels.json", R"(["tall.json", "sub/wide.json", "tall.json"])");
    LevelsDatabase database = LevelsDatabase::Load(dir / "levels.json");
    ASSERT_EQ(database.levels.size(), 3u);
    EXPECT_EQ(database.levels[0].size, glm::ivec2(1, 2));
    EXPECT_EQ(database.levels[1].size, glm::ivec2(3, 1));
    EXPECT_EQ(database.levels[2].size, glm::ivec2(1, 2));
}

TEST_F(DatabaseFiles, RefusesEntriesOutsideItsFolderAndNamesFaultyLevels)
{
    // Starts in an existing folder but normalises to "../elsewhere.json", one level above the
    // list.
    Write("up.json", R"(["sub/../../elsewhere.json"])");
    Write("root.json", R"(["/etc/hostname"])");
    // No tall.json is written in this test, so blaming [1] requires the entries to be checked
    // before any level is read.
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
    EXPECT_EQ(member("missing.json"), (dir / "missing.json").string() + " ");
}

// The database's own folder may be reached through a link, and a link among an entry's parts may
// point anywhere inside that folder; no link may lead out of it.
TEST_F(DatabaseFiles, SymbolicLinksStayInsideTheFolderOfTheDatabase)
{
    LevelFile::Write(Boards::MakeLevel({"r . r"}, {0, 0}, {2, 0}), dir / "sub" / "wide.json");
    // A sibling of the test folder, which TearDown does not reach: remove_all deletes links
    // without following them. Hence the removal at the end.
    const fs::path outside = dir.string() + "-outside";
    fs::create_directories(outside);
    LevelFile::Write(Boards::MakeLevel({"r", "."}, {0, 0}, {0, 1}), outside / "tall.json");
    fs::create_directory_symlink(dir / "sub", dir / "inside");
    fs::create_directory_symlink(outside, dir / "sub" / "away");
    fs::create_symlink(outside / "tall.json", dir / "sub" / "tall.json");
    fs::create_directory_symlink(dir / "sub", dir / "via");
    struct Case
    {
        const char* entry;
        bool accepted;
    };
    // Entries are judged from inside "sub". A missing file is accepted, since existence is not
    // asked here, while "../inside/wide.json" is refused although its link leads back to "sub".
    const Case cases[] = {
        {"wide.json", true},         {"inside/../sub/wide.json", true}, {"away/tall.json", false},
        {"tall.json", false},        {"away", false},                   {"missing/wide.json", true},
        {"../inside/wide.json", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.entry);
        // Listed in the real folder and in the same folder reached through the link "via".
        for (const fs::path& list : {dir / "sub" / "levels.json", dir / "via" / "levels.json"})
        {
            const auto path = LevelsDatabase::EntryPath(list, c.entry);
            EXPECT_EQ(path.has_value(), c.accepted) << list;
            if (path)
            {
                // The list's folder stays as the caller spelled it, with "via" unresolved; just
                // the entry is normalised, "inside/../sub/wide.json" becoming "sub/wide.json".
                EXPECT_EQ(*path, list.parent_path() / fs::path(c.entry).lexically_normal());
            }
        }
    }
    Write("sub/levels.json", R"(["wide.json", "../sub/wide.json", "wide.json"])");
    EXPECT_THROW(LevelsDatabase::Load(dir / "via" / "levels.json"), LevelFileError) << "an entry climbs out";
    // Without the climbing entry the same list loads through "via", so the link to the folder was
    // not what failed above.
    Write("sub/levels.json", R"(["wide.json", "wide.json"])");
    EXPECT_EQ(LevelsDatabase::Load(dir / "via" / "levels.json").levels.size(), 2u);
    fs::remove_all(outside);
}

} // namespace

/*
 * Checks that string keys written through PersistentStorage outlive a close of the store, and that
 * a folder or file which cannot be used leaves the keys readable. The store is global state, so
 * the fixture points it at a fresh folder before a test and closes it afterwards. No test opens it
 * by hand: the first read or write after SetFolder or Close does that.
 */
#include "Engine/Storage/Storage.h"
#include "Engine/Log.h"
#include "Engine/Storage/PersistentStorage.h"
#include "Tests/Support/SaveHolder.h"
#include "Tests/Support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace
{

class PersistentKeys : public ::testing::Test
{
protected:
    void SetUp() override { Engine::Storage::SetFolder(folder.Path()); }
    void TearDown() override { Engine::Storage::Close(); }
    TempFolder folder;
};

TEST_F(PersistentKeys, KeepStringsAcrossARestart)
{
    EXPECT_FALSE(Engine::PersistentStorage::HasKey("mynnn"));
    EXPECT_EQ(Engine::PersistentStorage::GetString("mynnn", "none"), "none");
    Engine::PersistentStorage::SetString("mynnn", "安娜");
    // The quotes, bracket and semicolon would end a string literal if key or value were pasted
    // into the SQL text, so this pair comes back whole only when both are handled as plain data.
    Engine::PersistentStorage::SetString("it's", "a \"quoted\" value'); DROP TABLE persistent_keys; --");
    Engine::Storage::Close();

    EXPECT_TRUE(Engine::PersistentStorage::HasKey("mynnn"));
    EXPECT_EQ(Engine::PersistentStorage::GetString("mynnn"), "安娜");
    EXPECT_EQ(Engine::PersistentStorage::GetString("it's"),
              "a \"quoted\" value'); DROP TABLE persistent_keys; --");
    Engine::PersistentStorage::SetString("mynnn", "Ann");
    EXPECT_EQ(Engine::PersistentStorage::GetString("mynnn"), "Ann");
    Engine::PersistentStorage::DeleteKey("mynnn");
    EXPECT_FALSE(Engine::PersistentStorage::HasKey("mynnn"));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "saves.db"));
}

TEST_F(PersistentKeys, AnUnusableFolderFallsBackToMemory)
{
    Engine::Log::SetEcho(false);
    Engine::Log::Clear();
    std::ofstream(folder.Path() / "blocker") << "a file where the folder should be";
    // A path through a regular file can never become a folder, so opening the database there must
    // fail.
    Engine::Storage::SetFolder(folder.Path() / "blocker" / "data");
    Engine::PersistentStorage::SetString("mynnn", "Ann");
    EXPECT_EQ(Engine::PersistentStorage::GetString("mynnn"), "Ann");
    EXPECT_TRUE(Engine::Storage::Database().IsInMemory());
    // One error for a write and a read together: the fallback is reported once, not on each
    // access.
    EXPECT_EQ(Engine::Log::Count(Engine::LogLevel::Error), 1);
    Engine::Log::SetEcho(true);
}

// A table asked for once play has begun, on a file another program holds for a while: the file
// and what this run kept in it stay, and the cause is told.
TEST_F(PersistentKeys, ATableThatCannotBeMadeLaterKeepsTheFileAndSaysWhy)
{
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the page's SQLite takes no file locks, so nothing can hold its file";
#endif
    Engine::Log::SetEcho(false);
    Engine::Log::Clear();
    Engine::PersistentStorage::SetString("mynnn", "Ann");
    // The write above has already opened the database, so the lock meets a store in use, not one
    // being opened.
    SaveHolder holder(Engine::Storage::File(), false);
    ASSERT_TRUE(holder.Held());
    Engine::Database& database = Engine::Storage::Tables({"CREATE TABLE later (x INTEGER)"});
    EXPECT_FALSE(database.IsInMemory());
    EXPECT_TRUE(Engine::Log::Contains("[Storage] Cannot make a table: busy: database is locked"));
    EXPECT_EQ(Engine::PersistentStorage::GetString("mynnn"), "Ann");
    holder.LetGo();
    // Closing drops whatever lived only in memory, so the read below shows that the key is in the
    // file.
    Engine::Storage::Close();
    EXPECT_EQ(Engine::PersistentStorage::GetString("mynnn"), "Ann");
    Engine::Log::SetEcho(true);
}

} // namespace

/*
 * Checks that string keys survive closing and reopening the database, and that storage still works
 * when its folder can't be used. Storage is shared static state: each test points it at its own
 * folder before the first access and closes it afterwards.
 */
#include "Engine/Storage/Storage.h"
#include "Engine/Log.h"
#include "Engine/Storage/PersistentStorage.h"
#include "Tests/Support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace
{

class PersistentKeys : public ::testing::Test
{
protected:
    void SetUp() override { Engine::Storage::SetFolder(folder.Path()); }
    // Runs before the folder member is destroyed, so the database is no longer open in it by then.
    void TearDown() override { Engine::Storage::Close(); }
    TempFolder folder;
};

TEST_F(PersistentKeys, KeepStringsAcrossARestart)
{
    EXPECT_FALSE(Engine::PersistentStorage::HasKey("mynnn"));
    EXPECT_EQ(Engine::PersistentStorage::GetString("mynnn", "none"), "none");
    Engine::PersistentStorage::SetString("mynnn", "安娜");
    Engine::PersistentStorage::SetString("it's", "a \"quoted\" value'); DROP TABLE persistent_keys; --");
    // Stands in for a restart: the next access opens the database again from the same folder.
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
    // This path leads through a regular file, so no folder can be created there.
    Engine::Storage::SetFolder(folder.Path() / "blocker" / "data");
    Engine::PersistentStorage::SetString("mynnn", "Ann");
    EXPECT_EQ(Engine::PersistentStorage::GetString("mynnn"), "Ann");
    EXPECT_TRUE(Engine::Storage::Database().IsInMemory());
    // One error in all, although storage was used several times: the fallback is reported once and
    // not on each call.
    EXPECT_EQ(Engine::Log::Count(Engine::LogLevel::Error), 1);
    Engine::Log::SetEcho(true);
}

} // namespace

/*
 * Checks that a save file locked by someone else for a short time is waited for and kept. The
 * fixture stores level 5 and closes the saves; the test then has a holder lock the file, opens it,
 * changes the level and reads it back after closing. Both journal modes are tried, since they
 * block at different points.
 */
#include "Core/Save/SaveController.h"
#include "Engine/Log.h"
#include "Engine/Storage/Storage.h"
#include "Tests/Support/SaveHolder.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>
#include <thread>

namespace
{

namespace fs = std::filesystem;

int Level()
{
    return Core::SaveController::GetSaveObject<Core::SimpleIntSave>("Level Number")->Value();
}

class BusySaves : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Log::SetEcho(false);
        Engine::Log::Clear();
        Engine::Storage::SetFolder(folder.Path());
        Core::SaveController::Init(true, false, -1.0f);
        Core::SaveController::GetSaveObject<Core::SimpleIntSave>("Level Number")->SetValue(5);
        // Level 5 reaches the file through this shutdown, as no Save() is called.
        Close();
        Engine::Log::Clear();
    }
    void TearDown() override
    {
        Close();
        Engine::Log::SetEcho(true);
    }
    static void Close()
    {
        Core::SaveController::Shutdown();
        Engine::Storage::Close();
    }
    // False once any file in the folder has "unreadable" in its name, the mark of a save that was
    // set aside.
    bool NothingSetAside() const
    {
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            if (entry.path().filename().string().find("unreadable") != std::string::npos) return false;
        return true;
    }

    TempFolder folder;
};

// A file held for less than the game waits is opened with what it holds, never set aside.
TEST_F(BusySaves, AFileHeldBrieflyIsWaitedForAndOpened)
{
    for (bool rollbackJournal : {true, false})
    {
        SCOPED_TRACE(rollbackJournal ? "rollback journal: reads wait" : "write-ahead log: writes wait");
        Engine::Log::Clear();
        SaveHolder holder(Engine::Storage::File(), rollbackJournal);
        ASSERT_TRUE(holder.Held());
        holder.LetGoAfter(std::chrono::milliseconds(1000));
        Core::SaveController::Init(true, false, -1.0f);
        EXPECT_EQ(Level(), 5);
        EXPECT_TRUE(NothingSetAside());

        // A write that meets the file still held waits a moment only, is said once as busy, and
        // lands once the file is let go.
        Core::SaveController::GetSaveObject<Core::SimpleIntSave>("Level Number")->SetValue(6);
        for (int frame = 0; frame < 3; ++frame)
            Core::SaveController::OnFrameEnd(0.016f);
        // With the rollback journal Init has already waited until the file was free, so the write
        // meets no lock. With the write-ahead log reading goes through at once and the write finds
        // the file still held; three frames must give one error.
        if (!rollbackJournal)
        {
            EXPECT_EQ(Engine::Log::Count(Engine::LogLevel::Error), 1);
            EXPECT_TRUE(Engine::Log::Contains("Saving failed (busy: database is locked)"));
        }
        // Longer than the 1000 ms hold, so the file is free in either mode.
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        EXPECT_TRUE(Core::SaveController::Save());
        Close();
        Core::SaveController::Init(true, false, -1.0f);
        EXPECT_EQ(Level(), 6);
        // Back to 5, which the next pass expects to read.
        Core::SaveController::GetSaveObject<Core::SimpleIntSave>("Level Number")->SetValue(5);
        Close();
    }
}

} // namespace

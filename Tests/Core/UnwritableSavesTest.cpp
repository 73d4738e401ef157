#include "Core/Save/SaveController.h"
#include "Engine/Log.h"
#include "Engine/Storage/Storage.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iostream>
#include <set>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;

// A place the saves cannot be written to, made ready inside the test's folder; the last steps
// run in the child process that plays (dropping privileges, limiting file sizes).
struct Unwritable
{
    const char* name;
    fs::path (*prepare)(const fs::path& folder); // the save folder to play on
    void (*inChild)(); // just before play; exits 77 when this machine cannot make the place
    const char* said;
    int level; // the saved level play starts from
    const char* leftBehind; // what the save folder holds afterwards, when that matters
};

void PrintTo(const Unwritable& c, std::ostream* out)
{
    *out << c.name;
}

// Plays thirty frames that each change the saves; play must go on with every value, and the
// fault must be said exactly once. The answer is the child's exit code.
int PlayThirtyFrames(const char* said, int startLevel)
{
    Engine::Log::SetEcho(false);
    Engine::Log::Clear();
    Core::SaveController::Init(true, false, -1.0f);
    auto* level = Core::SaveController::GetSaveObject<Core::SimpleIntSave>("Level Number");
    auto* note = Core::SaveController::GetSaveObject<Core::SimpleStringSave>("note");
    if (level->Value() != startLevel) return 4;
    for (int frame = 1; frame <= 30; ++frame)
    {
        level->SetValue(frame);
        note->SetValue(std::string(static_cast<std::size_t>(frame) * 8192, 'n'));
        Core::SaveController::OnFrameEnd(0.016f);
    }
    int code = 0;
    if (level->Value() != 30 || note->Value().size() != 30u * 8192) code = 2;
    if (Engine::Log::Count(Engine::LogLevel::Error) != 1 || !Engine::Log::Contains(said)) code = 3;
    // The screen is told as the terminal is: once.
    if (!Core::SaveController::TakeNotKeptNotice() || Core::SaveController::TakeNotKeptNotice()) code = 6;
    for (const Engine::LogLine& line : Engine::Log::Lines())
        std::cerr << "logged: " << line.text << "\n";
    return code;
}

class UnwritableSaves : public ::testing::TestWithParam<Unwritable>
{
protected:
    TempFolder folder;
};

TEST_P(UnwritableSaves, AreSaidOnceAndPlayGoesOn)
{
    const fs::path saves = GetParam().prepare(folder.Path());
    std::cout.flush();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        Engine::Storage::SetFolder(saves);
        GetParam().inChild();
        int code = PlayThirtyFrames(GetParam().said, GetParam().level);
        // Seen from here: a small disk of the child's own goes with it.
        if (const char* expected = GetParam().leftBehind; expected && code == 0)
        {
            std::set<std::string> names;
            for (const auto& entry : fs::directory_iterator(saves))
                names.insert(entry.path().filename().string());
            std::string left;
            for (const std::string& name : names)
                left += (left.empty() ? "" : " ") + name;
            if (left != expected)
            {
                std::cerr << "left behind: " << left << "\n";
                code = 5;
            }
        }
        std::cerr.flush();
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::chmod(saves.c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status)) << "the game died";
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "this machine lets no test mount a small disk of its own";
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "2: a value was lost, 3: the fault was not said exactly once, 4: the saved level was not read, "
           "5: files were left behind, 6: the screen was not told exactly once";
}

void Nothing() {}

fs::path SmallDiskFolder(const fs::path& folder)
{
    fs::create_directories(folder / "saves");
    return folder / "saves";
}

// Root writes anywhere: the child plays as nobody, as a player would.
void AsNobody()
{
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
}

void SaveLevelOne()
{
    Core::SaveController::Init(true, false, -1.0f);
    Core::SaveController::GetSaveObject<Core::SimpleIntSave>("Level Number")->SetValue(1);
    Core::SaveController::Save();
    Core::SaveController::Shutdown();
    Engine::Storage::Close();
}

// Every file may grow to `bytes` only: a disk full for every file the game writes.
void FilesUpTo(rlim_t bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

// The saves are made, then the disk is full.
void DiskFull()
{
    SaveLevelOne();
    FilesUpTo(64 * 1024);
}

// The save folder is a small disk of its own, in a mount namespace of this process only, filled
// up to `room` bytes free after the saves (if `saved`) were made.
void SmallDisk(bool saved, std::size_t room)
{
    const std::string folder = Engine::Storage::Folder().string();
    if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k") != 0)
        ::_exit(77);
    if (saved) SaveLevelOne();
    std::ofstream filler(folder + "/filler", std::ios::binary);
    const std::string block(4096, 'f');
    while (fs::space(folder).available > room &&
           filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush())
    {
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, UnwritableSaves,
    ::testing::Values(
        Unwritable{"AFolderInPlaceOfTheFile",
                   [](const fs::path& folder)
                   {
                       fs::create_directories(folder / "saves" / Engine::Storage::FileName);
                       return folder / "saves";
                   },
                   Nothing, "progress will not be kept", 0, nullptr},
        Unwritable{"AFileInPlaceOfTheFolder",
                   [](const fs::path& folder)
                   {
                       std::ofstream(folder / "saves") << "not a folder";
                       return folder / "saves";
                   },
                   Nothing, "progress will not be kept", 0, nullptr},
        Unwritable{"AReadOnlyFolder",
                   [](const fs::path& folder)
                   {
                       fs::create_directories(folder / "saves");
                       ::chmod((folder / "saves").c_str(), 0555);
                       return folder / "saves";
                   },
                   AsNobody, "(read-only: Permission denied); this run's progress will not be kept", 0, ""},
        Unwritable{"FilesThatMayNotGrow", [](const fs::path& folder) { return folder / "saves"; }, DiskFull,
                   "Saving failed (", 1, nullptr},
        Unwritable{"ADiskThatFillsUp", SmallDiskFolder, [] { SmallDisk(true, 64 * 1024); },
                   "Saving failed (disk full: database or disk is full); the changes are kept", 1, nullptr},
        Unwritable{"AFullDisk", SmallDiskFolder, [] { SmallDisk(true, 0); },
                   "cannot be written (disk full: ", 1, "filler saves.db saves.lock"},
        Unwritable{"AFullDiskForAFreshFolder", SmallDiskFolder, [] { SmallDisk(false, 16 * 1024); },
                   "(disk full: ", 0, "filler saves.lock"}),
    [](const auto& info) { return std::string(info.param.name); });

// Once the full disk has room again, the changes kept since are written with the next frame.
TEST(FullDisk, WithRoomAgainTakesTheChangesKeptSince)
{
    TempFolder folder;
    const fs::path saves = SmallDiskFolder(folder.Path());
    std::cout.flush();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        Engine::Storage::SetFolder(saves);
        SmallDisk(true, 64 * 1024);
        Engine::Log::SetEcho(false);
        Engine::Log::Clear();
        Core::SaveController::Init(true, false, -1.0f);
        Core::SaveController::GetSaveObject<Core::SimpleIntSave>("Level Number")->SetValue(7);
        Core::SaveController::GetSaveObject<Core::SimpleStringSave>("note")->SetValue(std::string(100000, 'n'));
        for (int frame = 0; frame < 3; ++frame)
            Core::SaveController::OnFrameEnd(0.016f);
        for (const Engine::LogLine& line : Engine::Log::Lines())
            std::cerr << "logged: " << line.text << "\n";
        if (Engine::Log::Count(Engine::LogLevel::Error) != 1 || !Engine::Log::Contains("Saving failed (disk full: "))
            ::_exit(2);
        fs::remove(saves / "filler");
        Core::SaveController::OnFrameEnd(0.016f);
        Core::SaveController::Shutdown();
        Engine::Storage::Close();
        Core::SaveController::Init(true, false, -1.0f);
        const auto* note = Core::SaveController::GetSaveObject<Core::SimpleStringSave>("note");
        const int level = Core::SaveController::GetSaveObject<Core::SimpleIntSave>("Level Number")->Value();
        ::_exit(level == 7 && note->Value().size() == 100000u ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the game died";
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "this machine lets no test mount a small disk of its own";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: the full disk was not said once, 3: the kept changes were lost";
}

} // namespace

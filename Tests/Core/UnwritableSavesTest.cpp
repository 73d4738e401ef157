#include "Core/Save/SaveController.h"
#include "Engine/Log.h"
#include "Engine/Storage/Storage.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iostream>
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
    void (*inChild)(); // just before play
    const char* said;
};

void PrintTo(const Unwritable& c, std::ostream* out)
{
    *out << c.name;
}

// Plays thirty frames that each change the saves; play must go on with every value, and the
// fault must be said exactly once. The answer is the child's exit code.
int PlayThirtyFrames(const char* said)
{
    Engine::Log::SetEcho(false);
    Engine::Log::Clear();
    Core::SaveController::Init(true, false, -1.0f);
    auto* level = Core::SaveController::GetSaveObject<Core::SimpleIntSave>("Level Number");
    auto* note = Core::SaveController::GetSaveObject<Core::SimpleStringSave>("note");
    for (int frame = 1; frame <= 30; ++frame)
    {
        level->SetValue(frame);
        note->SetValue(std::string(static_cast<std::size_t>(frame) * 8192, 'n'));
        Core::SaveController::OnFrameEnd(0.016f);
    }
    int code = 0;
    if (level->Value() != 30 || note->Value().size() != 30u * 8192) code = 2;
    if (Engine::Log::Count(Engine::LogLevel::Error) != 1 || !Engine::Log::Contains(said)) code = 3;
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
        const int code = PlayThirtyFrames(GetParam().said);
        std::cerr.flush();
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the game died";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: a value was lost, 3: the fault was not said exactly once";
    ::chmod(saves.c_str(), 0755);
}

void Nothing() {}

// Root writes anywhere: the child plays as nobody, as a player would.
void AsNobody()
{
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
}

// The saves are made, then every file may grow to 64 KB only: the disk is full.
void DiskFull()
{
    Core::SaveController::Init(true, false, -1.0f);
    Core::SaveController::GetSaveObject<Core::SimpleIntSave>("Level Number")->SetValue(1);
    Core::SaveController::Save();
    Core::SaveController::Shutdown();
    Engine::Storage::Close();
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64 * 1024, 64 * 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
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
                   Nothing, "progress will not be kept"},
        Unwritable{"AFileInPlaceOfTheFolder",
                   [](const fs::path& folder)
                   {
                       std::ofstream(folder / "saves") << "not a folder";
                       return folder / "saves";
                   },
                   Nothing, "progress will not be kept"},
        Unwritable{"AReadOnlyFolder",
                   [](const fs::path& folder)
                   {
                       fs::create_directories(folder / "saves");
                       ::chmod((folder / "saves").c_str(), 0555);
                       return folder / "saves";
                   },
                   AsNobody, "progress will not be kept"},
        Unwritable{"AFullDisk", [](const fs::path& folder) { return folder / "saves"; }, DiskFull,
                   "Saving failed"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

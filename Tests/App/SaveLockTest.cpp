#include "Core/Save/SaveController.h"
#include "Engine/Storage/Storage.h"
#include "Tests/Support/SaveHolder.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <set>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace
{

namespace fs = std::filesystem;

// The game binary on a save folder, its output kept in files beside it.
class Game
{
public:
    Game(const fs::path& saves, const std::string& levels) : log(saves.parent_path() / "game.err")
    {
        const std::string folder = saves.string();
        std::vector<const char*> argv{RAIL_GAME_BINARY, "--autoplay", levels.c_str(), "--save-dir",
                                      folder.c_str(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        spawned = posix_spawn(&pid, RAIL_GAME_BINARY, &actions, nullptr, const_cast<char**>(argv.data()),
                              environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
    }

    bool Spawned() const { return spawned; }
    pid_t Pid() const { return pid; }

    // The exit code, or -signal when it was killed.
    int Wait()
    {
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }

    std::string Errors() const
    {
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    fs::path log;
    pid_t pid = -1;
    bool spawned = false;
};

class SaveLock : public ::testing::Test
{
protected:
    void TearDown() override
    {
        Core::SaveController::Shutdown();
        Engine::Storage::Close();
    }

    std::string LockHolder() const
    {
        std::ifstream in(saves / Engine::Storage::LockName);
        std::string pid;
        in >> pid;
        return pid;
    }

    TempFolder folder;
    fs::path saves = folder.Path() / "saves";
};

TEST_F(SaveLock, ASecondGameOnTheSameSavesSaysSoAndExitsLeavingThemAlone)
{
    Engine::Storage::SetFolder(saves);
    Core::SaveController::Init(true, false, -1.0f);
    Core::SaveController::GetSaveObject<Core::SimpleIntSave>("Level Number")->SetValue(41);
    ASSERT_TRUE(Core::SaveController::Save());

    Game second(saves, "2");
    ASSERT_TRUE(second.Spawned());
    EXPECT_EQ(second.Wait(), 1);
    EXPECT_EQ(second.Errors(), "rail-puzzle: stopped: another game is playing on the saves in " + saves.string() +
                                   " (process " + std::to_string(::getpid()) +
                                   "); close it, or give this one --save-dir\n");

    Core::SaveController::Shutdown();
    Engine::Storage::Close();
    Core::SaveController::Init(true, false, -1.0f);
    EXPECT_EQ(Core::SaveController::GetSaveObject<Core::SimpleIntSave>("Level Number")->Value(), 41);
}

TEST_F(SaveLock, ALockLeftByAKilledGameDoesNotBlockTheNext)
{
    Game killed(saves, "1000");
    ASSERT_TRUE(killed.Spawned());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (LockHolder() != std::to_string(killed.Pid()) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(LockHolder(), std::to_string(killed.Pid())) << killed.Errors();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ::kill(killed.Pid(), SIGKILL);
    EXPECT_EQ(killed.Wait(), -SIGKILL);
    EXPECT_TRUE(fs::exists(saves / Engine::Storage::LockName)) << "the lock file stays behind";

    Game next(saves, "1");
    ASSERT_TRUE(next.Spawned());
    EXPECT_EQ(next.Wait(), 0) << next.Errors();
}

// Another program holding the file longer than the game waits: the game says so and stops
// without touching it, rather than taking it for damaged.
TEST_F(SaveLock, ASaveFileHeldByAnotherProgramIsSaidBusyAndLeftAlone)
{
    Engine::Storage::SetFolder(saves);
    Core::SaveController::Init(true, false, -1.0f);
    Core::SaveController::GetSaveObject<Core::SimpleIntSave>("Level Number")->SetValue(41);
    Core::SaveController::Shutdown();
    Engine::Storage::Close();
    const fs::path file = saves / Engine::Storage::FileName;
    const auto listing = [&]
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(saves))
            names.insert(entry.path().filename().string());
        return names;
    };

    SaveHolder holder(file, true);
    ASSERT_TRUE(holder.Held());
    const auto before = listing();
    const auto size = fs::file_size(file);
    const auto started = std::chrono::steady_clock::now();
    Game game(saves, "1");
    ASSERT_TRUE(game.Spawned());
    EXPECT_EQ(game.Wait(), 1);
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(Engine::Database::OPEN_WAIT_MS));
    EXPECT_EQ(game.Errors(), "rail-puzzle: stopped: " + file.string() +
                                 " is busy: another program has held it for more than 5 s; close it and start "
                                 "the game again\n");
    EXPECT_EQ(listing(), before);
    EXPECT_EQ(fs::file_size(file), size);
    holder.LetGo();

    Core::SaveController::Init(true, false, -1.0f);
    EXPECT_EQ(Core::SaveController::GetSaveObject<Core::SimpleIntSave>("Level Number")->Value(), 41);
}

} // namespace

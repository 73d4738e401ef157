/*
 * Runs the real game binary against a temporary save folder to check what happens when the saves
 * are locked, held by another program, or in use by a game that is killed. The fixture gives each
 * test its own folder, and the test process can itself be the first player by opening the storage
 * directly. A spawned game is then judged by its exit code, its two output files and the saves it
 * leaves. Storage in the test process is pointed at the folder before the controller starts, and
 * is shut down and closed before the saves are read back.
 */
#include "Core/Save/SaveController.h"
#include "Engine/Storage/Storage.h"
#include "Tests/Support/SaveHolder.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <random>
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
    // Output goes to files instead of pipes, so the game cannot stall on a full pipe and the test
    // can read what it has printed so far while it still runs. Both files sit in the parent of the
    // save folder, which keeps them out of any listing of the saves.
    Game(const fs::path& saves, const std::string& levels)
        : log(saves.parent_path() / "game.err"), out(saves.parent_path() / "game.out")
    {
        const std::string folder = saves.string();
        std::vector<const char*> argv{RAIL_GAME_BINARY, "--autoplay", levels.c_str(), "--save-dir",
                                      folder.c_str(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Truncating matters when several games run in turn on one folder: they share these two
        // files, and text left by an earlier game would be taken for the new one's.
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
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

    std::string Errors() const { return Text(log); }
    std::string Output() const { return Text(out); }

private:
    static std::string Text(const fs::path& file)
    {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path log, out;
    // A pid of -1 means any child to waitpid and every reachable process to kill, so the tests
    // assert Spawned() before they wait or send a signal.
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

    // The first word of the lock file, or an empty string while the file is missing or still
    // empty. An empty answer never equals a pid, so callers can simply poll.
    std::string LockHolder() const
    {
        std::ifstream in(saves / Engine::Storage::LockName);
        std::string pid;
        in >> pid;
        return pid;
    }

    TempFolder folder;
    // Built from folder, so it must stay declared after it: members are initialised in the order
    // of declaration.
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

    // Closing and starting again makes the value come from the file; without it the check would
    // only see the object already in memory.
    Core::SaveController::Shutdown();
    Engine::Storage::Close();
    Core::SaveController::Init(true, false, -1.0f);
    EXPECT_EQ(Core::SaveController::GetSaveObject<Core::SimpleIntSave>("Level Number")->Value(), 41);
}

TEST_F(SaveLock, ALockLeftByAKilledGameDoesNotBlockTheNext)
{
    Game killed(saves, "1000");
    ASSERT_TRUE(killed.Spawned());
    // The lock names the new game only once it has opened the saves, so its pid is polled for,
    // with a minute's limit so that a game that never gets there fails the test instead of hanging
    // it.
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
    // The test process must give up the saves here, or the game would stop at the lock and never
    // reach the held file.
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
    // Taken once the holder has the file, so that anything the holder itself adds to the folder is
    // in both listings.
    const auto before = listing();
    const auto size = fs::file_size(file);
    const auto started = std::chrono::steady_clock::now();
    Game game(saves, "1");
    ASSERT_TRUE(game.Spawned());
    EXPECT_EQ(game.Wait(), 1);
    // Only a lower bound can be checked, because the time measured also includes starting the
    // process and ending it.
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

// Killed again and again at moments all through play, the game neither pays a level twice nor
// loses one it paid: after the last restart the coins are still five for each level completed.
TEST_F(SaveLock, AGameKilledAtAnyMomentPaysEachLevelOnce)
{
    // The delays differ from run to run; the seed is printed with a failed coin check so that the
    // same delays can be tried again.
    const unsigned seed = std::random_device()();
    std::mt19937 random(seed);
    for (int kill = 0; kill < 16; ++kill)
    {
        Game killed(saves, "1000");
        ASSERT_TRUE(killed.Spawned());
        // Once it has played a level, at any moment of the next ones however slow the machine.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (killed.Output().find("coins") == std::string::npos && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % 700));
        ::kill(killed.Pid(), SIGKILL);
        // An exit code here instead of -SIGKILL would mean the game had ended by itself before the
        // signal, and the round would have tested nothing.
        ASSERT_EQ(killed.Wait(), -SIGKILL) << killed.Errors();
    }
    Game last(saves, "1");
    ASSERT_TRUE(last.Spawned());
    ASSERT_EQ(last.Wait(), 0) << last.Errors();
    int level = 0, moves = 0, coins = -1;
    ASSERT_EQ(std::sscanf(last.Output().c_str(), "level %d moves %d coins %d", &level, &moves, &coins), 3)
        << last.Output();
    // Sixteen killed games with at least one level each, and one more level by the last game, make
    // 17 or more; at level 17 the coins must be 85.
    EXPECT_GT(level, 16) << "each killed game played a level at least";
    EXPECT_EQ(coins, 5 * level) << "seed " << seed;
}

} // namespace

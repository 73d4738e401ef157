#include "App/GameRun.h"
#include "Engine/Java/Java.h"
#include "Engine/Log.h"
#include "Tests/Support/TempFolder.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/wait.h>

namespace
{
struct GameOutput
{
    int exitCode = -1;
    std::string output;
};

// The game binary in `folder` through a shell (for the limit), its output and exit code.
GameOutput RunGame(const std::filesystem::path& folder, const std::string& setup, const std::string& arguments)
{
    const std::string command = "cd '" + folder.string() + "' && " + setup + " && exec '" RAIL_GAME_BINARY "' " +
                                arguments + " 2>&1";
    GameOutput run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe))
        run.output += buffer;
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::vector<std::string> LinesWith(const std::string& text, const std::string& fragment)
{
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.find(fragment) != std::string::npos) found.push_back(line);
    return found;
}
} // namespace

// However the VM fails to start, the game goes on as a build without Java does: the scripted
// run of the sign-in screen ends normally with its picture written, one line says why, and
// nothing of the VM's lands in the player's working folder. One process per case: a process
// gets one VM.
TEST(JvmStart, EveryFailureFallsBackWithOneLineAndLeavesNothingInTheWorkingFolder)
{
#if !RAIL_JAVA_BUILT
    GTEST_SKIP() << "a build without Java starts no VM";
#endif
    struct Case
    {
        const char* what;
        std::string setup;
        std::string reason;
    };
    const std::string fakeJdk = "mkdir -p jdk/lib/server && cp \"$(readlink -f /usr/lib/jvm/default-java)/lib/server/libjvm.so\" jdk/lib/server/";
    const std::vector<Case> cases = {
        {"a heap too small", "export RAIL_JAVA_OPTIONS=-Xmx1m", "Error occurred during initialization of VM"},
        {"a heap larger than the address space", "export RAIL_JAVA_OPTIONS=-Xmx100t",
         "Could not reserve enough space"},
        {"an unknown option", "export RAIL_JAVA_OPTIONS=-XX:+NoSuchOption", "Unrecognized VM option 'NoSuchOption'"},
        {"a stack too small", "export RAIL_JAVA_OPTIONS=-Xss1k", "stack size specified is too small"},
        {"a JDK without its libraries", fakeJdk + " && export JAVA_HOME=\"$PWD/jdk\"",
         "Error occurred during initialization of VM"},
        {"a class path without the game's classes", "export RAIL_JAVA_CLASS_PATH=/nonexistent.jar",
         "rail/engine/Invoke is not on the class path"},
#if !defined(__SANITIZE_ADDRESS__) // the sanitizer's own reservations need more than the limit
        {"an address-space limit", "ulimit -v 4000000", "Error occurred during initialization of VM"},
#endif
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        std::ofstream(folder.Path() / "s.txt") << "wait 10\nshot s.png\n";
        const GameOutput run = RunGame(folder.Path(), c.setup, "--script s.txt --scene SingleScene");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        const std::vector<std::string> said = LinesWith(run.output, "[Java] unavailable");
        ASSERT_EQ(said.size(), 1u) << run.output;
        EXPECT_THAT(said[0], testing::HasSubstr(c.reason));
        EXPECT_THAT(run.output, testing::HasSubstr("wrote s.png"));
        std::set<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            left.insert(entry.path().filename().string());
        left.erase("jdk");
        EXPECT_EQ(left, (std::set<std::string>{"s.png", "s.txt"}));
    }
}

// A window whose VM will not start opens at the board with the one line that says why, not a
// second one beside it. The VM is tried once a process, so this needs a process of its own (as
// ctest runs every test).
TEST(JvmStart, AWindowWithoutItsVmStartsAtTheBoardSayingWhyOnce)
{
    if (Engine::Java::Started()) GTEST_SKIP() << "this process runs a VM already";
    setenv("RAIL_JAVA_OPTIONS", "-Xmx1m", 1);
    Engine::Log::SetEcho(true);
    testing::internal::CaptureStderr();
    const std::string scene = App::WindowStartScene();
    const std::string said = testing::internal::GetCapturedStderr();
    unsetenv("RAIL_JAVA_OPTIONS");
    EXPECT_EQ(scene, "GameScene");
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_THAT(said, testing::HasSubstr(RAIL_JAVA_BUILT ? "[Java] unavailable: the Java VM would not start"
                                                         : "the platform is unavailable"));
}

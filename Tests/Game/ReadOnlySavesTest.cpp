#include "Engine/Log.h"
#include "Engine/UI/CanvasGroup.h"
#include "Extra Components/Modules/Store/Scripts/StoreController.h"
#include "Project Data/Game/Scripts/GamePlay/Game/EnvironmentSkinBehavior.h"
#include "Scenes/SaveNotice.h"
#include "Tests/Game/GameSceneFixture.h"

#include <fstream>
#include <iostream>
#include <map>
#include <sched.h>
#include <sstream>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using Pomora::Store::StoreController;
using Pomora::Store::TabType;

namespace
{

namespace fs = std::filesystem;

// Every file of the folder, byte for byte.
std::map<std::string, std::string> Contents(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
    {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        files[entry.path().filename().string()] = bytes.str();
    }
    return files;
}

// Makes `folder` read-only for this process: a read-only bind of it in a mount namespace of the
// process's own, or where that is not allowed, a folder without write permission, played as
// nobody when this is root (who writes anywhere). False when neither can be had.
bool ReadOnlyFromHere(const fs::path& folder)
{
    const char* path = folder.c_str();
    if (::unshare(CLONE_NEWNS) == 0 && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
        ::mount(path, path, nullptr, MS_BIND, nullptr) == 0 &&
        ::mount(nullptr, path, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0)
        return true;
    if (::chmod(path, 0555) != 0) return false;
    return ::geteuid() != 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0);
}

class ReadOnlySaves : public GameSceneTest
{
protected:
    std::string Selected() const
    {
        return StoreController::GetSelectedProductData(TabType::Environment)->UniqueId();
    }
    // The screen's notice that this run's progress will not be kept.
    Engine::SceneObject& Notice() const { return *host.Find("SaveNotice/Notice"); }
    bool NoticeShown() const { return Notice().ActiveInHierarchy(); }
};

// A good save where nothing can be written is played as it stands: the level, the coins and the
// skin, with one line saying progress will not be kept; the file is never touched.
TEST_F(ReadOnlySaves, AreReadAndPlayedWithProgressKeptInMemoryOnly)
{
    Start();
    host.StepSeconds(1.0f);
    EXPECT_FALSE(NoticeShown()) << "saves that are kept say nothing on the screen";
    GameController::SetCoins(200);
    Pomora::Store::ProductData* desert = nullptr;
    for (auto* product : StoreController::GetProducts(StoreController::GetTab(0)))
        if (product->UniqueId() == "env_desert") desert = product;
    ASSERT_NE(desert, nullptr);
    ASSERT_TRUE(StoreController::BuyProduct(desert, true, false));
    const int coins = GameController::Coins();
    GameController::SetCurrentLevelDev(3); // the first level again, which one swipe solves
    host.Step();
    Quit();
    const auto before = Contents(folder.Path());

    std::cout.flush();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        if (!ReadOnlyFromHere(folder.Path())) ::_exit(77);
        int failures = 0;
        auto check = [&](bool held, const std::string& what)
        {
            if (held) return;
            std::cerr << "not so: " << what << "\n";
            ++failures;
        };
        Engine::Log::SetEcho(false);
        Engine::Log::Clear();
        Start();
        check(GameController::CurrentLevelIndex() == 3, "the saved level is played");
        check(Label() == "关卡 4", "its number is shown");
        check(GameController::Coins() == coins, "the saved coins are shown");
        check(Selected() == "env_desert", "the bought skin is selected");
        check(LevelController::EnvironmentSkin()->Object().Name() == "Skin_Desert", "the board wears it");
        check(NoticeShown(), "the screen says progress will not be kept");
        host.StepSeconds(Scenes::SaveNotice::SECONDS);
        check(!NoticeShown(), "and the notice goes after a few seconds");
        Swipe({1, 0});
        check(WaitForLevel(4), "the level is played through");
        host.StepSeconds(1.0f);
        check(GameController::Coins() == coins + LevelController::RewardPerLevel(), "its coins are paid");
        check(!NoticeShown(), "the notice is said once a run");
        int said = 0;
        for (const Engine::LogLine& line : Engine::Log::Lines())
        {
            said += line.text.find("progress will not be kept") != std::string::npos;
            if (line.level == Engine::LogLevel::Error) std::cerr << "logged: " << line.text << "\n";
        }
        check(said == 1 && Engine::Log::Contains("is in a read-only place: playing on its saves"),
              "said once that progress will not be kept");
        check(Engine::Log::Count(Engine::LogLevel::Error) == 1, "nothing else went wrong");
        Quit();
        std::cerr.flush();
        ::_exit(failures);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::chmod(folder.Path().c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status)) << "the game died";
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "this machine has no way to make a folder read-only for a test";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "checks that failed in the game (their lines are above)";
    EXPECT_EQ(Contents(folder.Path()), before) << "the saves are left exactly as they were";
}

// The notice fades out at its end, goes at a tap, and does not come back for the saves written
// to memory after it (here a file stands where the save folder would be made).
TEST_F(ReadOnlySaves, TheNoticeFadesOrGoesAtATapAndIsNotSaidAgain)
{
    std::ofstream(folder.Path() / "saves") << "not a folder";
    Engine::Storage::SetFolder(folder.Path() / "saves");
    Start();
    ASSERT_TRUE(NoticeShown());
    const auto* group = Notice().GetComponent<Engine::UI::CanvasGroup>();
    EXPECT_EQ(group->Alpha(), 1.0f);
    host.StepSeconds(Scenes::SaveNotice::SECONDS - Scenes::SaveNotice::FADE_SECONDS / 2.0f);
    ASSERT_TRUE(NoticeShown());
    EXPECT_GT(group->Alpha(), 0.0f);
    EXPECT_LT(group->Alpha(), 1.0f);
    Press(*Notice().GetComponent<Engine::UI::Button>());
    EXPECT_FALSE(NoticeShown()) << "a tap puts it away";
    EXPECT_EQ(GameController::CurrentLevelIndex(), 0);
    EXPECT_FALSE(InGameButtonsShown()) << "the tap that put it away did not start the level";
    Swipe({1, 0});
    ASSERT_TRUE(WaitForLevel(1));
    host.StepSeconds(1.0f);
    EXPECT_FALSE(NoticeShown());
}

} // namespace

#include "Core/Save/SaveController.h"
#include "Engine/Headless/HeadlessHost.h"
#include "Engine/Java/Java.h"
#include "Engine/SceneManager.h"
#include "Engine/Storage/Storage.h"
#include "Scenes/GameScene.h"
#include "Scripts/zenro/com/q5170/sdk/im/ZenroIM.h"
#include "Tests/Java/Recorders.h"
#include "Tests/Support/TempFolder.h"

#include <cstdlib>
#include <gmock/gmock.h>

// Playing never needs the platform, so it must not pay for a VM.
TEST(NoPlatform, PlayingTheGameStartsNoJavaVm)
{
    if (Engine::Java::Started()) GTEST_SKIP() << "an earlier test of this process started the VM";
    TempFolder folder;
    Engine::Storage::SetFolder(folder.Path());
    {
        Engine::HeadlessHost host;
        Scenes::RegisterGameScene();
        ASSERT_TRUE(host.Boot("GameScene"));
        host.Step(120);
        Engine::SceneManager::Reset();
        Core::SaveController::Shutdown();
    }
    EXPECT_FALSE(Engine::Java::Started());
}

// Run by ctest with a class path that holds none of our classes: the platform is unavailable,
// and every call says so through its listener instead of failing the game.
TEST(NoPlatform, WithoutJavaEveryCallReportsThePlatformUnavailable)
{
    if (std::getenv("RAIL_EXPECT_NO_JAVA") == nullptr) GTEST_SKIP() << "needs a process without Java";
    EXPECT_FALSE(Engine::Java::Available());
    auto friends = std::make_shared<Recorders::Friends>();
    com::q5170::sdk::im::ZenroIM::getFriendList(friends);
    auto signIn = std::make_shared<Recorders::SignIn>();
    com::q5170::sdk::single::UnionFcmSDK::Init("3567", 1, signIn);
    EXPECT_TRUE(friends->lines.empty());
    Engine::Java::DeliverPending();
    EXPECT_THAT(friends->lines, testing::ElementsAre(testing::StartsWith("OnError -1 Java is unavailable: ")));
    EXPECT_THAT(signIn->lines, testing::ElementsAre(testing::StartsWith("OnFailed -1 Java is unavailable: ")));
}

#include "Engine/Java/Java.h"
#include "Tests/Java/Recorders.h"

#include <gmock/gmock.h>

// Where there is no Java (a build without it, or a VM without our classes) the platform is
// unavailable, and every call says so through its listener at the next frame instead of
// failing the game.
TEST(NoJava, EveryCallReportsThePlatformUnavailable)
{
    if (Engine::Java::Available()) GTEST_SKIP() << "Java is available here";
    auto friends = std::make_shared<Recorders::Friends>();
    com::q5170::sdk::im::ZenroIM::getFriendList(friends);
    auto signIn = std::make_shared<Recorders::SignIn>();
    com::q5170::sdk::single::UnionFcmSDK::Init("3567", 1, signIn);
    auto signaling = std::make_shared<Recorders::Signaling>();
    com::q5170::sdk::im::ZenroIM::addZenroIMSignalingListener(signaling);
    EXPECT_TRUE(friends->lines.empty());
    Engine::Java::DeliverPending();
    EXPECT_THAT(friends->lines, testing::ElementsAre(testing::StartsWith("OnError -1 Java is unavailable: ")));
    EXPECT_THAT(signIn->lines, testing::ElementsAre(testing::StartsWith("OnFailed -1 Java is unavailable: ")));
    EXPECT_TRUE(signaling->lines.empty());
    EXPECT_THROW(Engine::Java::HostActivity(), Engine::Java::JavaError);
}

#include "Core/Save/SaveController.h"
#include "Engine/Headless/HeadlessHost.h"
#include "Engine/Storage/Storage.h"
#include "Scenes/GameScene.h"
#include "Scenes/Models/BoardModels.h"
#include "Tests/Render/OffscreenFixture.h"
#include "Tests/Support/TempFolder.h"
#include "Engine/SceneManager.h"
#include "Engine/UI/Text.h"
#include "Scenes/PlatformToasts.h"
#include "Scripts/zenro/sample/im/KorvelDemo.h"
#include "Tests/Java/StandinFixture.h"

#include <gmock/gmock.h>

using PlatformToasts = StandinTest;

namespace
{
// What the platform menu does.
void ShowToast(const std::string& text)
{
    KorvelDemo::ShowToast(text);
}

// makeText with the activity, the text and LENGTH_SHORT, then show, on the calling thread.
void ToastHere(const std::string& text)
{
    const Engine::Java::Class toast = Engine::Java::FindClass("android.widget.Toast");
    toast.CallStatic("makeText", {Engine::Java::HostActivity(), text, toast.GetStatic("LENGTH_SHORT")})
        .AsObject()
        .Call("show");
}

std::string Shown(const Engine::HeadlessHost& host)
{
    // The label object exists only while a notice is up, so an empty string stands for "nothing
    // shown"; the wait in the second test relies on that.
    Engine::SceneObject* label = host.Find("PlatformToast/Notice/Label", false);
    return label ? label->GetComponent<Engine::UI::Text>()->GetText() : "";
}
} // namespace

TEST_F(PlatformToasts, NoticesShowOneAfterAnotherAtTheBottomOfTheSceneThenGo)
{
    Engine::SceneManager::RegisterScene("Menu", [](Engine::Scene&) {});
    Engine::HeadlessHost host;
    ASSERT_TRUE(host.Boot("Menu"));
    Scenes::ShowPlatformToasts();
    host.Step();
    ShowToast("Awake");
    ShowToast("Start");
    WaitForJava();
    ASSERT_TRUE(host.StepUntil([&] { return Shown(host) == "Awake"; }, 60));
    EXPECT_THAT(Control("toasts").AsObject().ToString(), testing::StrEq("[Awake, Start]"));
    host.StepSeconds(Scenes::PlatformToast::SHORT_SECONDS - 0.1f);
    EXPECT_EQ(Shown(host), "Awake");
    host.StepSeconds(0.2f);
    EXPECT_EQ(Shown(host), "Start");
    host.StepSeconds(Scenes::PlatformToast::SHORT_SECONDS + 0.1f);
    EXPECT_EQ(host.Find("PlatformToast"), nullptr);
}

TEST_F(PlatformToasts, ANoticeIsMadeAndShownOnTheActivitysInterfaceThreadAndRefusedOnAnyOther)
{
    // The game's own thread has no message queue: a phone refuses a toast there, and so does the
    // stand-in, before anything is shown.
    try
    {
        ToastHere("from the game's thread");
        ADD_FAILURE() << "a toast was made off the interface thread";
    }
    catch (const Engine::Java::JavaError& error)
    {
        EXPECT_THAT(error.what(), testing::StrEq("java.lang.RuntimeException: Can't toast on a thread that has "
                                                 "not called Looper.prepare()"));
    }
    // The platform menu's notice is handed whole to the interface thread, where it is shown.
    ShowToast("Awake");
    Settle();
    EXPECT_EQ(Control("toasts").AsObject().ToString(), "[Awake]");
    EXPECT_EQ(Control("lastToastThread").AsString(), "activity-ui");
    // The activity's interface thread runs what it is handed in order.
    for (const char* text : {"1", "2", "3"})
        ShowToast(text);
    Settle();
    EXPECT_EQ(Control("toasts").AsObject().ToString(), "[Awake, 1, 2, 3]");
}

TEST_F(PlatformToasts, ANoticeReadsOverTheGameScene)
{
    REQUIRE_OFFSCREEN(renderer, 540, 960);
    TempFolder saves;
    Engine::Storage::SetFolder(saves.Path());
    Scenes::Models::RegisterModels();
    Scenes::RegisterGameScene();
    Engine::HeadlessHost host;
    ASSERT_TRUE(host.Boot("GameScene"));
    Scenes::ShowPlatformToasts();
    host.Step(30);
    ShowToast("好友申请已发送 ✓ Awake");
    WaitForJava();
    ASSERT_TRUE(host.StepUntil([&] { return !Shown(host).empty(); }, 60));
    renderer->Draw(host.CurrentScene());
    renderer->SavePng(PictureFolder() / "platform-toast.png");
    const Picture picture = Capture(*renderer);
    // A grey pill near the bottom, whatever is under it, with light text inside.
    const Engine::Color pill = picture.At(140, 154);
    EXPECT_LT(std::max({pill.r, pill.g, pill.b}), 0.45f);
    EXPECT_LT(std::max({pill.r, pill.g, pill.b}) - std::min({pill.r, pill.g, pill.b}), 0.12f);
    int light = 0;
    for (int x = 150; x < 390; ++x)
        for (int y = 140; y < 170; ++y)
            if (picture.At(x, y).g > 0.8f) ++light;
    EXPECT_GT(light, 50);
    Engine::SceneManager::Reset();
    Core::SaveController::Shutdown();
    Engine::Storage::Close();
}

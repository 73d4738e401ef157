#include "Core/Save/SaveController.h"
#include "Core/Localization/Texts.h"
#include "Engine/Application.h"
#include "Engine/Headless/HeadlessHost.h"
#include "Engine/Input.h"
#include "Engine/SceneManager.h"
#include "Engine/Storage/PersistentStorage.h"
#include "Engine/Storage/Storage.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Scenes/Platform/PlatformScenes.h"
#include "Scenes/Platform/PlatformUi.h"
#include "Scripts/MyLodataData.h"
#include "Scripts/zenro/com/q5170/sdk/ZenroJava.h"
#include "Scripts/zenro/sample/Single/SingleDemo.h"
#include "Scripts/zenro/sample/im/IMFriendApplicationList.h"
#include "Tests/Java/StandinFixture.h"
#include "Tests/Support/LocalServer.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/TextFit.h"
#include "Engine/Render/Png.h"
#include "Engine/Render/Texture.h"

#include <fstream>

#include <gmock/gmock.h>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace
{
// The platform scenes under the headless host, on saves of the test's own, against the real JVM
// and the stand-in answering at once.
class PlatformScreens : public StandinTest
{
protected:
    // The host is built here, before SetUp runs, so a derived fixture that wants another screen
    // size has to pass it in through the constructor.
    explicit PlatformScreens(Engine::HostOptions options = {}) : host(options) {}
    void SetUp() override
    {
        StandinTest::SetUp();
        Engine::Storage::SetFolder(folder.Path());
        // The name is static and outlives a test, so it is cleared here; otherwise a sign-in from
        // an earlier test would look like a known player.
        MyLodataData::userName.clear();
        settings.fcmGameId = "3567";
        settings.imAppId = "1400623";
        settings.fallbackAvatarUrl = "http://127.0.0.1:9/fallback.png";
    }
    void TearDown() override { Quit(); }

    // Acts as a fresh launch: whatever ran before is shut down first. The settings are handed over
    // at registration, so a test must change them before it calls Start. GameScene is an empty
    // scene that gives the sign-in button somewhere to lead. A failed boot ends this function but
    // not the test that called it.
    void Start(const std::string& scene)
    {
        Quit();
        Scenes::RegisterPlatformScenes(settings);
        Engine::SceneManager::RegisterScene("GameScene", [](Engine::Scene&) {});
        ASSERT_TRUE(host.Boot(scene));
        host.Step();
    }
    // A new launch of the game on the same saves.
    void Quit()
    {
        // Storage is closed but its folder stays, which is how a later Start finds what an earlier
        // launch saved. Application is reset as well, so that a quit asked for in one launch is
        // not read as the next one's.
        Engine::SceneManager::Reset();
        Core::SaveController::Shutdown();
        Engine::Storage::Close();
        Engine::Application::Reset();
    }

    // Steps frames until `done` holds, for at most twenty seconds of the clock (a loaded machine
    // runs the JVM slowly): the platform answers on its own thread.
    bool Until(const std::function<bool()>& done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end)
        {
            // A frame is stepped before the condition is looked at, so at least one frame runs
            // even when the condition already holds.
            host.Step();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // Until the platform has answered every call, the answers have reached the screen, and the
    // screen has asked nothing more (an answer may start a reload).
    void Answered()
    {
        // Being idle once is not enough. When a friend is deleted, the first round sees the
        // deletion answered, and its three frames deliver that answer and make the screen ask for
        // the list again, so the call count has grown. The next round waits for the list, and the
        // wait ends once three frames pass with no new call. Fifty rounds are the limit for a
        // screen that never settles.
        for (int round = 0; round < 50; ++round)
        {
            ASSERT_TRUE(Until([] { return Control("idle").AsBool(); }));
            const int calls = Control("callCount").AsInt();
            host.Step(3);
            if (Control("idle").AsBool() && Control("callCount").AsInt() == calls) return;
        }
        FAIL() << "the screen kept asking the platform";
    }

    // Finds hidden objects too, such as the invitation dialog before it opens. A wrong path throws
    // with the path in the message, so the test fails by name and not on a null pointer.
    Engine::SceneObject& Object(const std::string& path) const
    {
        Engine::SceneObject* found = host.Find(path, true);
        if (!found) throw std::runtime_error("no object " + path);
        return *found;
    }
    std::string TextOf(const std::string& path) const { return Object(path).GetComponent<Engine::UI::Text>()->GetText(); }
    // Invokes the handler directly, without a pointer event, so a passing press says nothing about
    // whether the button is visible or can be reached on screen.
    void Press(const std::string& button) { Object(button).GetComponent<Engine::UI::Button>()->onClick.Invoke(); }
    void Type(const std::string& field, const std::string& text)
    {
        Object(field).GetComponent<Engine::UI::InputField>()->SetText(text);
    }
    std::string Scene() const { return host.CurrentScene().Name(); }
    // What the sign-in screen's card shows.
    std::vector<std::string> CardTexts() const
    {
        std::vector<std::string> texts;
        // Looks at direct children, in their order; a text nested deeper in the card is not
        // listed.
        for (Engine::SceneObject* child : Object("Canvas/Card").Children())
            if (auto* text = child->GetComponent<Engine::UI::Text>()) texts.push_back(text->GetText());
        return texts;
    }
    std::vector<Engine::SceneObject*> Rows(const std::string& list) const
    {
        std::vector<Engine::SceneObject*> rows;
        // A row that has been destroyed can still be listed among the children, so it is skipped;
        // otherwise a reload from four rows to three could be counted as more.
        for (Engine::SceneObject* row : Object(list).Children())
            if (!row->IsDestroyed()) rows.push_back(row);
        return rows;
    }
    // Calls whose text holds `part`, as "ZenroIM.accept(inv-2".
    int CallCount(std::string_view part) const
    {
        // Counts matching calls, not matches: a call that holds the part twice still adds one.
        int count = 0;
        for (const std::string& call : Calls())
            count += call.find(part) != std::string::npos ? 1 : 0;
        return count;
    }

    TempFolder folder;
    Scenes::PlatformSceneSettings settings;
    Engine::HeadlessHost host;
};

constexpr const char* STATUS_TEXT = "Canvas/StatusLine/Text";
constexpr const char* LIST = "Canvas/ListView/ListObject";
} // namespace

TEST_F(PlatformScreens, FirstSignInShowsTheWayInAndKeepsTheNickname)
{
    Control("setPlayerNickname", {"Ann"});
    // Slow enough that the screen is seen before the platform has answered, however slowly the
    // scene builds on a loaded machine.
    Control("setDelayMillis", {1500});
    Start("SingleScene");
    EXPECT_FALSE(Object("Canvas/exGo").ActiveSelf());
    Answered();
    EXPECT_TRUE(Object("Canvas/exGo").ActiveSelf());
    EXPECT_EQ(MyLodataData::userName, "Ann");
    EXPECT_EQ(Engine::PersistentStorage::GetString("mynnn"), "Ann");
    EXPECT_THAT(Calls(), Contains(HasSubstr("UnionFcmSDK.init")));

    Press("Canvas/exGo");
    host.Step(2);
    EXPECT_EQ(Scene(), "GameScene");
}

TEST_F(PlatformScreens, TheNextLaunchKnowsTheNameBeforeThePlatformAnswersAndTakesANewOne)
{
    Control("setPlayerNickname", {"Ann"});
    Start("SingleScene");
    Answered();

    // Clearing the static name stands in for a new process, so "Ann" can come only from storage.
    // The delay then leaves time to see the stored name and the open way in before the new
    // nickname arrives and replaces both.
    MyLodataData::userName.clear();
    Control("setDelayMillis", {1500});
    Control("setPlayerNickname", {"安娜"});
    Start("SingleScene");
    EXPECT_EQ(MyLodataData::userName, "Ann");
    EXPECT_TRUE(Object("Canvas/exGo").ActiveSelf());
    Answered();
    EXPECT_EQ(MyLodataData::userName, "安娜");
    EXPECT_EQ(Engine::PersistentStorage::GetString("mynnn"), "安娜");
}

TEST_F(PlatformScreens, OnlyTheRefusalsThatMeanNoPlayCloseTheGameAndEveryOtherOneShowsTheWayIn)
{
    // 2003 and 2005 close the game; 2004 and 7 leave it open and show the button. The last case
    // also has a stored name, which must survive the failed sign-in.
    struct Case
    {
        int code;
        bool quits;
        std::string stored; // the name kept from an earlier sign-in, if any
    };
    for (const Case& c : std::vector<Case>{{2003, true, ""}, {2005, true, ""}, {2004, false, ""}, {7, false, "Ann"}})
    {
        Quit();
        Engine::Storage::SetFolder(folder.Path());
        // The cases share one folder, so the key is removed first and written again just for the
        // case that needs it.
        Engine::PersistentStorage::DeleteKey("mynnn");
        if (!c.stored.empty()) Engine::PersistentStorage::SetString("mynnn", c.stored);
        MyLodataData::userName.clear();
        // The failure is queued before Start because the scene signs in by itself as it launches.
        Control("failNext", {"UnionFcmSDK.init", c.code, "拒绝"});
        Engine::Log::Clear();
        Start("SingleScene");
        Answered();
        const std::string said = "code " + std::to_string(c.code) + ": 拒绝";
        EXPECT_EQ(Engine::Application::QuitRequested(), c.quits) << c.code;
        EXPECT_EQ(Object("Canvas/exGo").ActiveSelf(), !c.quits) << c.code;
        EXPECT_EQ(MyLodataData::userName, c.stored) << c.code;
        const std::string failure = Object("Canvas").GetComponent<SingleDemo>()->failure;
        if (c.quits)
        {
            // Said on the terminal (the log echoes there) before the game closes.
            EXPECT_TRUE(Engine::Log::Contains("the platform closes the game (" + said + ")")) << c.code;
            EXPECT_EQ(failure, "");
        }
        else
        {
            EXPECT_EQ(failure, "登录失败 code:" + std::to_string(c.code) + " -message:拒绝");
            // The failure is already in the field; one more frame puts it on the card.
            host.Step();
            EXPECT_THAT(CardTexts(), Contains(failure)) << c.code;
        }
    }
}

TEST_F(PlatformScreens, WithoutThePlatformTheSignInSaysSoAndLetsThePlayerIn)
{
    // The bridge's error path for a platform that cannot be reached at all.
    Start("SingleScene");
    // Lets the ordinary sign-in finish first, so that its answer cannot arrive later and overwrite
    // the failure given by hand below.
    Answered();
    // The proxy is made with null and called directly, yet the failure reaches the SingleDemo in
    // the scene. This code gets a message of its own, not the "登录失败 code:" form that platform
    // refusals get.
    SingleDemo::UnionFcmListenerProxy(nullptr).OnFailed(com::q5170::sdk::JAVA_ERROR_CODE,
                                                         "Java is unavailable: no libjvm found");
    EXPECT_TRUE(Object("Canvas/exGo").ActiveSelf());
    EXPECT_EQ(Object("Canvas").GetComponent<SingleDemo>()->failure, "平台不可用，仍可进入游戏");
    host.Step();
    EXPECT_THAT(CardTexts(), Contains("平台不可用，仍可进入游戏"));
    EXPECT_FALSE(Engine::Application::QuitRequested());
}

TEST_F(PlatformScreens, TheBackKeyLeadsFromEachScreenToItsParent)
{
    const std::vector<std::pair<std::string, std::string>> parents{
        {"SingleScene", "MainScene"},      {"IMScene", "MainScene"},
        {"IMSearchUserScene", "IMScene"},  {"IMSearchFriendScene", "IMScene"},
        {"IMFriendListScene", "IMScene"},  {"IMFriendApplicationListScene", "IMScene"},
        {"LoginScene", "MainScene"},       {"ArchivesScene", "MainScene"}};
    for (const auto& [screen, parent] : parents)
    {
        Start(screen);
        // The log is cleared after the launch, so the line expected below must come from this
        // screen's own key press.
        Engine::Log::Clear();
        host.PressKey(Engine::Key::Escape);
        host.Step(2);
        EXPECT_EQ(Scene(), parent) << screen;
        EXPECT_THAT(LogLines(), Contains("我是返回键￣ω￣")) << screen;
    }
    // The menu has no parent screen, so the same key asks the application to quit.
    Start("MainScene");
    host.PressKey(Engine::Key::Escape);
    EXPECT_TRUE(Engine::Application::QuitRequested());
}

TEST_F(PlatformScreens, TheMenuSaysHelloWithTwoNotices)
{
    Start("MainScene");
    // The notices are shown on the platform's side, so the test waits for them. The comparison
    // covers the order too: Awake before Start.
    ASSERT_TRUE(Until([] { return Control("toasts").AsObject().ToString() == "[Awake, Start]"; }));
    Press("Canvas/IMButton");
    host.Step(2);
    EXPECT_EQ(Scene(), "IMScene");
}

TEST_F(PlatformScreens, TheHubWritesEveryResultAndSendsNothingWithoutAnInvitee)
{
    Start("IMScene");
    EXPECT_FALSE(Object("Canvas/InviteDialog").ActiveSelf());
    EXPECT_THAT(LogLines(), Contains("tavlo IMDemo Start"));

    // Emptying the record makes the check below mean that this press sent nothing, whatever the
    // scene called while starting.
    Control("clearCalls");
    Press("Canvas/InviteButton");
    EXPECT_EQ(TextOf(STATUS_TEXT), "userId 不能为空");
    EXPECT_TRUE(Calls().empty());

    // The failure applies to one call, so the second press of the same button goes through and its
    // result replaces the error in the status line.
    Control("failNext", {"ZenroIM.initWithZenro", 7, "no network"});
    Press("Canvas/InitButton");
    Answered();
    EXPECT_EQ(TextOf(STATUS_TEXT), "初始化失败 code:7 -message:no network");
    Press("Canvas/InitButton");
    Answered();
    EXPECT_EQ(TextOf(STATUS_TEXT), "初始化成功");
    Press("Canvas/LoginButton");
    Answered();
    EXPECT_EQ(TextOf(STATUS_TEXT), "userInfo:u1001");

    // Sending the invitation and the invitee's reply are two separate answers that write to the
    // same status line. The half second between them lets Until see "OnSuccess" before the refusal
    // takes its place.
    Control("setInviteeDelayMillis", {500});
    Type("Canvas/InviteeInput", "u1004");
    Press("Canvas/InviteButton");
    ASSERT_TRUE(Until([&] { return TextOf(STATUS_TEXT) == "OnSuccess"; }));
    EXPECT_THAT(Calls(), Contains(HasSubstr("invite(u1004, 一起来开黑吧")));
    ASSERT_TRUE(Until([&] { return TextOf(STATUS_TEXT) == "对方拒绝邀请：invitee =u1004"; }));

    Press("Canvas/LogoutButton");
    Answered();
    EXPECT_EQ(TextOf(STATUS_TEXT), "登出成功");
}

TEST_F(PlatformScreens, TheDialogAnswersOnlyTheInvitationItShows)
{
    Control("signIn");
    Start("IMScene");
    // Each invitation is allowed to reach the screen before the next is sent. The second therefore
    // replaces the first in the dialog, and agreeing must carry the second one's id and text while
    // the first is left unanswered.
    const std::string first = Control("receiveInvitation", {"u1002", "一起来开黑吧", 0}).AsString();
    Answered();
    const std::string second = Control("receiveInvitation", {"u1003", "再来一局", 0}).AsString();
    Answered();
    EXPECT_TRUE(Object("Canvas/InviteDialog").ActiveSelf());
    EXPECT_EQ(TextOf("Canvas/InviteDialog/InviteTitleText"), "邀请弹窗");
    EXPECT_EQ(TextOf("Canvas/InviteDialog/InviteContentText"), "再来一局");
    EXPECT_THAT(LogLines(), Contains("tavlo inviteID = " + second));

    Control("clearCalls");
    Press("Canvas/InviteDialog/AgreeButton");
    Answered();
    EXPECT_FALSE(Object("Canvas/InviteDialog").ActiveSelf());
    EXPECT_EQ(CallCount("ZenroIM.accept"), 1);
    EXPECT_THAT(Calls(), Contains(HasSubstr("accept(" + second + ", 再来一局")));
    EXPECT_EQ(CallCount("ZenroIM.accept(" + first), 0);
    EXPECT_EQ(TextOf(STATUS_TEXT), "OnSuccess");
}

TEST_F(PlatformScreens, FriendRowsStack180ApartAndADeletedFriendLeavesAfterTheReload)
{
    Control("signIn");
    Start("IMFriendListScene");
    Answered();
    ASSERT_EQ(Rows(LIST).size(), 4u);
    EXPECT_EQ(TextOf(STATUS_TEXT), "加载成功: value.Count = 4");

    // This reference is good only until the reload, which replaces the rows; that is why the list
    // is read again below.
    Engine::SceneObject& last = *Rows(LIST).back();
    EXPECT_EQ(last.Find("NickText")->GetComponent<Engine::UI::Text>()->GetText(), "王小二");
    EXPECT_EQ(last.Find("UserIdText")->GetComponent<Engine::UI::Text>()->GetText(), "ID:u1007");
    last.Find("DeleteButton")->GetComponent<Engine::UI::Button>()->onClick.Invoke();
    Answered();
    EXPECT_THAT(Calls(), Contains(HasSubstr("deleteFromFriendList([u1007]")));
    EXPECT_EQ(TextOf(STATUS_TEXT), "加载成功: value.Count = 3");
    const auto rows = Rows(LIST);
    ASSERT_EQ(rows.size(), 3u);
    // Rows hang downwards from the top at 0, -180 and -360, and the list is sized to hold them: 3
    // × 180 = 540.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Engine::UI::RectTransform::Ensure(*rows[i]).AnchoredPosition(), glm::vec2(0.0f, -180.0f * i));
    EXPECT_EQ(Engine::UI::RectTransform::Ensure(Object(LIST)).SizeDelta().y, 540.0f);
}

TEST_F(PlatformScreens, AgreeingReloadsTheApplicationsAndAnEmptyListClearsTheRows)
{
    Control("signIn");
    Start("IMFriendApplicationListScene");
    Answered();
    ASSERT_EQ(Rows(LIST).size(), 2u);
    EXPECT_THAT(LogLines(), Contains("tavlo value.Count = 2"));

    // Slow enough to see the agreement before the list that follows it.
    Control("setDelayMillis", {500});
    Rows(LIST).front()->Find("AgreeButton")->GetComponent<Engine::UI::Button>()->onClick.Invoke();
    // The agreement and the reload after it write to the same line, so the two waits must come in
    // this order. One application of the two is left afterwards.
    ASSERT_TRUE(Until([&] { return TextOf(STATUS_TEXT) == "同意好友申请成功"; }));
    ASSERT_TRUE(Until([&] { return TextOf(STATUS_TEXT) == "加载成功"; }));
    ASSERT_EQ(Rows(LIST).size(), 1u);
    EXPECT_TRUE(Control("isFriend", {"u1005"}).AsBool());

    // A failed refusal changes the status line and nothing else: the row stays, so the player can
    // try again.
    Control("failNext", {"ZenroKorvelIM.refuseFriendApplication", 6018, "gone"});
    Rows(LIST).front()->Find("RejectButton")->GetComponent<Engine::UI::Button>()->onClick.Invoke();
    Answered();
    EXPECT_EQ(TextOf(STATUS_TEXT), "操作失败 code = 6018,message = gone");
    EXPECT_EQ(Rows(LIST).size(), 1u);

    // The platform can answer with null in place of a list. It has to count as empty, removing the
    // remaining row and shrinking the list to height 0. The screen is told to load directly
    // because no press here leads to a reload.
    Control("nullListNext", {"ZenroKorvelIM.getFriendApplicationList"});
    Engine::SceneManager::CurrentScene().FindObject("Canvas")->GetComponent<IMFriendApplicationList>()->loadData();
    Answered();
    EXPECT_TRUE(Rows(LIST).empty());
    EXPECT_EQ(Engine::UI::RectTransform::Ensure(Object(LIST)).SizeDelta().y, 0.0f);
}

TEST_F(PlatformScreens, UserSearchAddsOnlyTheLastUserFound)
{
    Control("signIn");
    Start("IMSearchUserScene");
    Control("clearCalls");
    // Nobody has been found yet, so adding is refused on the screen itself, as is a search with an
    // empty field. Neither press may reach the platform.
    Press("Canvas/AddFriendButton");
    EXPECT_EQ(TextOf(STATUS_TEXT), "请输入合法的用户ID");
    Press("Canvas/SearchButton");
    EXPECT_EQ(TextOf(STATUS_TEXT), "userId 不能为空");
    EXPECT_TRUE(Calls().empty());

    Type("Canvas/UserIdInput", "u1008");
    Press("Canvas/SearchButton");
    Answered();
    EXPECT_EQ(TextOf("Canvas/UserCard/NickText"), "Charlie");
    EXPECT_EQ(TextOf("Canvas/UserCard/UserIdText"), "ID:u1008");

    // The failed search does not forget the earlier result: the add button still sends u1008, not
    // the u9999 now in the field.
    Type("Canvas/UserIdInput", "u9999");
    Press("Canvas/SearchButton");
    Answered();
    EXPECT_THAT(TextOf(STATUS_TEXT), HasSubstr("搜索失败 code = 6017,message = "));
    Press("Canvas/AddFriendButton");
    Answered();
    EXPECT_EQ(TextOf(STATUS_TEXT), "添加好友成功");
    EXPECT_THAT(Calls(), Contains(HasSubstr("addFriend(u1008, 一眼相中你")));
}

TEST_F(PlatformScreens, ASecondFriendSearchLaysItsRowsOverTheFirst)
{
    Control("signIn");
    Start("IMSearchFriendScene");
    Press("Canvas/SearchButton");
    EXPECT_EQ(TextOf(STATUS_TEXT), "关键词 不能为空");
    Type("Canvas/KeywordInput", "u100");
    Press("Canvas/SearchButton");
    Answered();
    EXPECT_EQ(TextOf(STATUS_TEXT), "搜索成功: value.Count = 4");
    EXPECT_THAT(LogLines(), Contains("tavlo keyword = u100"));
    Type("Canvas/KeywordInput", "李");
    Press("Canvas/SearchButton");
    Answered();
    EXPECT_EQ(TextOf(STATUS_TEXT), "搜索成功: value.Count = 1");
    const auto rows = Rows(LIST);
    // A search adds rows without removing the old ones: 4 + 1 = 5. Placement starts again from the
    // top, so the fifth row has the first one's position, and the list's height follows the latest
    // result alone, 1 × 180.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(Engine::UI::RectTransform::Ensure(*rows[4]).AnchoredPosition(),
              Engine::UI::RectTransform::Ensure(*rows[0]).AnchoredPosition());
    EXPECT_EQ(Engine::UI::RectTransform::Ensure(Object(LIST)).SizeDelta().y, 180.0f);
}

TEST_F(PlatformScreens, AvatarsComeFromTheFaceAddressOrTheFallbackAndAFailureKeepsTheTemplate)
{
    const auto file = folder.Path() / "face.png";
    // Three by two pixels with four bytes each make 24 bytes. The width of 3 is checked later to
    // show that the picture on the row is the one served here.
    ASSERT_TRUE(Engine::WritePng(file, 3, 2, std::vector<std::uint8_t>(3 * 2 * 4, 200)));
    std::ifstream in(file, std::ios::binary);
    const std::string png{std::istreambuf_iterator<char>(in), {}};
    LocalServer local;
    std::vector<std::string> asked;
    // Requests are handled on the server's own threads while the test reads the list on this one,
    // so both sides take the lock.
    std::mutex askedMutex;
    local.server.Get(R"(/(\w+)\.png)", [&](const httplib::Request& request, httplib::Response& response) {
        {
            const std::lock_guard<std::mutex> lock(askedMutex);
            asked.push_back(request.path);
        }
        if (request.path == "/u1003.png") response.status = 404;
        else response.set_content(png, "image/png");
    });
    local.Start();
    // Both addresses are set before Start, since the scene receives the fallback at registration
    // and asks for the pictures when its rows are filled.
    settings.fallbackAvatarUrl = local.Url("/fallback.png");
    Control("setAvatarBase", {local.Url("/")});
    Control("signIn");
    Start("IMFriendListScene");
    Answered();
    const auto rows = Rows(LIST);
    ASSERT_EQ(rows.size(), 4u);
    auto sprite = [&](int row) {
        return rows[row]->Find("HeaderImage")->GetComponent<Engine::UI::Image>()->Sprite();
    };
    // Alice has a picture, 李雷's cannot be had, Bob_88 has none of his own.
    ASSERT_TRUE(Until([&] { return sprite(0)->name != Scenes::PlatformUi::AVATAR_SPRITE &&
                                   sprite(2)->name != Scenes::PlatformUi::AVATAR_SPRITE; }));
    EXPECT_EQ(sprite(0)->name, local.Url("/u1002.png"));
    EXPECT_EQ(sprite(0)->texture->Width(), 3);
    EXPECT_EQ(sprite(2)->name, local.Url("/fallback.png"));
    // A picture that must not change gives nothing to wait for, so some frames are run to give a
    // wrong one the chance to appear.
    host.Step(10);
    EXPECT_EQ(sprite(1)->name, Scenes::PlatformUi::AVATAR_SPRITE);
    const std::lock_guard<std::mutex> lock(askedMutex);
    // Shows that the template stayed because the request was answered with 404, not because the
    // picture was never asked for.
    EXPECT_THAT(asked, Contains("/u1003.png"));
}

namespace
{
using Core::Language;

// Every platform screen, in each language at the smallest and the default phone size, with
// what the platform fills in: no text runs past its box. The English pictures are kept.
class PlatformTextFit : public PlatformScreens, public ::testing::WithParamInterface<LanguageAndSize>
{
protected:
    PlatformTextFit() : PlatformScreens(Size()) {}
    // Static because it runs while the base class is still being constructed; the test's parameter
    // is already set by then.
    static Engine::HostOptions Size()
    {
        Engine::HostOptions options;
        options.width = std::get<1>(GetParam());
        options.height = std::get<2>(GetParam());
        return options;
    }
    void SetUp() override
    {
        PlatformScreens::SetUp();
        Core::Texts::Configure(std::get<0>(GetParam()), Language::Chinese);
        std::string error;
        // The renderer is made for English alone and stays null for the other languages, where
        // Check passes that null on and the texts are still measured.
        if (std::get<0>(GetParam()) == Language::English)
            renderer = MakeOffscreen(std::get<1>(GetParam()), std::get<2>(GetParam()), error);
    }
    void TearDown() override
    {
        PlatformScreens::TearDown();
        // The language is shared by the whole program, so the choice is cleared again for the
        // tests that follow.
        Core::Texts::Configure(std::nullopt, Language::Chinese);
    }
    void Check(const std::string& screen) { ExpectTextsFit(host.CurrentScene(), GetParam(), screen, renderer.get()); }

    std::unique_ptr<Engine::GL::OffscreenRenderer> renderer;
};

TEST_P(PlatformTextFit, NoTextRunsPastItsBoxOnAnyPlatformScreen)
{
    Control("setPlayerNickname", {"Ann"});
    Start("SingleScene");
    Answered();
    Check("sign-in");
    for (const char* scene : {"MainScene", "LoginScene", "ArchivesScene"})
    {
        Start(scene);
        Check(scene);
    }

    Start("IMScene");
    // Failing the first call puts the longer error text, with its code and message, in the status
    // line for the measurement.
    Control("failNext", {"ZenroIM.initWithZenro", 7, "no network"});
    Press("Canvas/InitButton");
    Answered();
    Check("im-hub");
    // The invitation's text is taken from the current language, so the dialog is measured with
    // words of that language.
    Control("receiveInvitation", {"u1002", Core::Texts::Get("im.inviteData"), 0});
    Answered();
    Check("im-invitation");

    Control("signIn");
    Start("IMFriendListScene");
    Answered();
    Check("friend-list");
    Start("IMFriendApplicationListScene");
    Answered();
    Check("friend-requests");
    // Search screens are measured twice, first as they open and then with results, since different
    // texts are on show each time.
    Start("IMSearchFriendScene");
    Check("friend-search-empty");
    Type("Canvas/KeywordInput", "u100");
    Press("Canvas/SearchButton");
    Answered();
    Check("friend-search");
    Start("IMSearchUserScene");
    Check("user-search-empty");
    Type("Canvas/UserIdInput", "u1008");
    Press("Canvas/SearchButton");
    Answered();
    Press("Canvas/AddFriendButton");
    Answered();
    Check("user-search");
}

// The parameterised test runs only through this line, once for each pair of language and size,
// under a name built from the pair.
INSTANTIATE_TEST_SUITE_P(LanguagesAndSizes, PlatformTextFit, LanguagesAndSizes(), LanguageAndSizeName);
} // namespace

#include "Engine/Headless/HeadlessHost.h"
#include "Scripts/zenro/com/q5170/sdk/ZenroContext.h"
#include "Tests/Java/Recorders.h"
#include "Tests/Java/StandinFixture.h"

#include <cstdlib>
#include <gmock/gmock.h>

using namespace Recorders;
using com::q5170::sdk::ZenroContext;
using com::q5170::sdk::im::ZenroIM;
using com::q5170::sdk::single::UnionFcmSDK;
using testing::ElementsAre;
using testing::HasSubstr;

namespace
{
const std::string IM = "com.q5170.sdk.im.ZenroIM.";
const std::string KORVEL = "com.q5170.sdk.im.korvel.ZenroKorvelIM.";

// A recorder made right in an argument list is left to the callee. Where a test reads the answer,
// it keeps its own pointer in a local.
template <class L> std::shared_ptr<L> Make()
{
    return std::make_shared<L>();
}
} // namespace

class ZenroBridge : public StandinTest
{
protected:
    // The application records the SDK hands out, fetched through the bridge.
    std::vector<bean::ZenroIMFriendApplication> FetchApplications()
    {
        // The fetch itself counts as a call and shows up in Calls(). A request that fails comes
        // back as an empty vector too, since only OnSuccess fills the list.
        auto listener = Make<Applications>();
        ZenroIM::getFriendApplicationList(listener);
        Settle();
        return listener->applications;
    }
};

// Looks at outgoing calls only: nobody is signed in, and the answers go to recorders that are not
// read. In the call text a listener appears as the name of its interface and the host activity as
// "activity".
TEST_F(ZenroBridge, EachOperationCallsItsClassMethodAndArgumentsInOrder)
{
    struct Case
    {
        std::function<void()> operation;
        std::string call;
    };
    const int portrait = ZenroContext::SCREEN_PORTRAIT;
    const Case cases[] = {
        {[&] { ZenroIM::initWithZenro("1400623", portrait, Make<Init>()); },
         IM + "initWithZenro(activity, 1400623, 1, ZenroIMInitListener)"},
        {[] { ZenroIM::loginWithZenro(Make<User>()); }, KORVEL + "loginWithZenro(activity, KorvelIMUserListener)"},
        {[] { ZenroIM::logoutWithZenro(Make<Callback>()); }, IM + "logoutWithZenro(activity, ZenroIMCallback)"},
        {[] { ZenroIM::addZenroIMSignalingListener(Make<Signaling>()); },
         IM + "addZenroIMSignalingListener(ZenroIMSignalingListener)"},
        {[] { ZenroIM::getUserInfo("u1003", Make<User>()); }, KORVEL + "getUserInfo(u1003, KorvelIMUserListener)"},
        {[] { ZenroIM::getFriendApplicationList(Make<Applications>()); },
         KORVEL + "getFriendApplicationList(KorvelIMFriendApplicationResultListener)"},
        {[] { ZenroIM::getFriendList(Make<Friends>()); }, KORVEL + "getFriendList(KorvelIMFriendListListener)"},
        {[] { ZenroIM::searchFriends("李", Make<Friends>()); }, KORVEL + "searchFriends(李, KorvelIMFriendListListener)"},
        {[] { ZenroIM::addFriend("u1008", "一眼相中你", Make<Operation>()); },
         KORVEL + "addFriend(u1008, 一眼相中你, KorvelIMFriendOperationResultListener)"},
        {[] { ZenroIM::deleteFromFriendList({"u1003"}, Make<Operations>()); },
         KORVEL + "deleteFromFriendList([u1003], KorvelIMFriendOperationResultListListener)"},
        {[] { ZenroIM::deleteFromFriendList({"u1002", "u1007"}, Make<Operations>()); },
         KORVEL + "deleteFromFriendList([u1002, u1007], KorvelIMFriendOperationResultListListener)"},
        {[] { ZenroIM::invite("u1002", "一起来开黑吧", Make<Callback>()); },
         IM + "invite(u1002, 一起来开黑吧, ZenroIMCallback)"},
        {[] { ZenroIM::accept("inv-7", "一起来开黑吧", Make<Callback>()); }, IM + "accept(inv-7, 一起来开黑吧, ZenroIMCallback)"},
        {[] { ZenroIM::reject("inv-8", "data", Make<Callback>()); }, IM + "reject(inv-8, data, ZenroIMCallback)"},
        {[&] { UnionFcmSDK::Init("3567", portrait, Make<SignIn>()); },
         "com.q5170.sdk.single.UnionFcmSDK.init(activity, UnionFcmParam{gameId=3567, orientation=1}, "
         "UnionV2FcmListener)"},
    };
    for (const Case& c : cases)
    {
        // With the record cleared before each operation, the check can demand exactly one call and
        // so catches an extra one as well.
        Control("clearCalls");
        c.operation();
        // Read before settling, because the Java method has already run when the operation
        // returns; only its answer is deferred. Settling afterwards keeps this answer out of the
        // next case.
        EXPECT_THAT(Calls(), ElementsAre(c.call));
        Settle();
    }
    // Orientation crosses to Java as a bare number, seen above as "orientation=1", so the values
    // themselves are part of the contract.
    EXPECT_EQ(ZenroContext::SCREEN_LANDSCAPE, 0);
    EXPECT_EQ(ZenroContext::SCREEN_PORTRAIT, 1);
    EXPECT_TRUE(Engine::Log::Contains("tavlo keyword = 李"));

    // The id list is a real Java list holding exactly the one id.
    ZenroIM::deleteFromFriendList({"u1004"}, Make<Operations>());
    // The argument is fetched as the live Java object. Its text, [u1004], would look the same for
    // other kinds of Java list, so the class has to be asked by name.
    const Engine::Java::Object sent = Control("lastCall").AsObject().Call("arg", {0}).AsObject();
    EXPECT_EQ(sent.Call("getClass").AsObject().Call("getName").AsString(), "java.util.ArrayList");
    EXPECT_EQ(com::q5170::sdk::JavaStringList(sent), std::vector<std::string>{"u1004"});
}

// The application must go back as the very Java object that the SDK handed out. A new object with
// equal fields would print the same call text, which is why identity is checked next to the text.
TEST_F(ZenroBridge, ApplicationOperationsHandBackTheSdksOwnObject)
{
    Control("signIn");
    const auto applications = FetchApplications();
    ASSERT_EQ(applications.size(), 2u);
    // Looks up the latest call each time it runs, so it has to be used before the next operation
    // takes that place.
    const auto sentArgument = [] { return Control("lastCall").AsObject().Call("arg", {0}).AsObject(); };

    auto accepted = Make<Operation>();
    ZenroIM::acceptFriendApplication(applications[0], accepted);
    EXPECT_TRUE(sentArgument().IsSameObject(applications[0].GetApplicationObject()));
    auto refused = Make<Operation>();
    ZenroIM::refuseFriendApplication(applications[1], refused);
    EXPECT_TRUE(sentArgument().IsSameObject(applications[1].GetApplicationObject()));
    auto deleted = Make<Callback>();
    ZenroIM::deleteFriendApplication(applications[1], deleted);
    EXPECT_TRUE(sentArgument().IsSameObject(applications[1].GetApplicationObject()));
    // The list starts with the fetch made by FetchApplications. The sign-in and the argument
    // look-ups went through Control and leave no entry here.
    EXPECT_THAT(Calls(), ElementsAre(KORVEL + "getFriendApplicationList(KorvelIMFriendApplicationResultListener)",
                                     KORVEL + "acceptFriendApplication(ZenroIMFriendApplication{u1005}, "
                                              "KorvelIMFriendOperationResultListener)",
                                     KORVEL + "refuseFriendApplication(ZenroIMFriendApplication{u1006}, "
                                              "KorvelIMFriendOperationResultListener)",
                                     IM + "deleteFriendApplication(ZenroIMFriendApplication{u1006}, ZenroIMCallback)"));
    // Three answers are outstanding until this point. The platform handled the requests in order,
    // so the refusal of u1006 had taken effect before its deletion was looked at.
    Settle();
    EXPECT_THAT(accepted->lines, ElementsAre("OnSuccess u1005 0 OK"));
    EXPECT_THAT(refused->lines, ElementsAre("OnSuccess u1006 0 OK"));
    // Refused already: the platform no longer knows it.
    EXPECT_THAT(deleted->lines, ElementsAre("OnError 6018 好友申请不存在"));
    // Accepting and refusing both take the application off the list, but only accepting makes a
    // friend: u1005 is one now, u1006 is not.
    EXPECT_TRUE(FetchApplications().empty());
    EXPECT_TRUE(Control("isFriend", {"u1005"}).AsBool());
    EXPECT_FALSE(Control("isFriend", {"u1006"}).AsBool());
}

// The Java getters are looked up by name at run time and their spelling varies between the SDK's
// classes, so a wrong one shows only when that field is read. Hence the test reads the fields of
// the different record types through real objects.
TEST_F(ZenroBridge, RecordsReadTheirOwnGetterSpellings)
{
    Control("signIn");
    auto friends = Make<Friends>();
    ZenroIM::getFriendList(friends);
    auto user = Make<User>();
    ZenroIM::getUserInfo("u1005", user);
    auto added = Make<Operation>();
    ZenroIM::addFriend("u1008", "一眼相中你", added);
    Settle();

    // Friends: "getUserID", and the profile's "getNickName" and "getFaceUrl".
    ASSERT_EQ(friends->friends.size(), 4u);
    // The three fields are joined with spaces, so u1004, whose picture address is empty, ends in a
    // space: "u1004 Bob_88 ".
    std::vector<std::string> read;
    for (const auto& f : friends->friends)
        read.push_back(f.GetUserId() + " " + f.GetNickName() + " " + f.GetFaceUrl());
    EXPECT_THAT(read, ElementsAre("u1002 Alice https://avatar.q5170.invalid/u1002.png",
                                  "u1003 李雷 https://avatar.q5170.invalid/u1003.png", "u1004 Bob_88 ",
                                  "u1007 王小二 https://avatar.q5170.invalid/u1007.png"));
    // Users: "getUserID", "getNickName", "getFaceUrl".
    ASSERT_EQ(user->users.size(), 1u);
    EXPECT_EQ(user->users[0].GetUserId(), "u1005");
    EXPECT_EQ(user->users[0].GetNickName(), "韩梅梅");
    EXPECT_EQ(user->users[0].GetFaceUrl(), "https://avatar.q5170.invalid/u1005.png");
    // Applications: "getNickname" with a small n; operation results: "getUserId" with a small d.
    const auto applications = FetchApplications();
    // Stops the test here if the count is off, since the lines below index element 1.
    ASSERT_EQ(applications.size(), 2u);
    EXPECT_EQ(applications[1].GetUserId(), "u1006");
    EXPECT_EQ(applications[1].GetNickName(), "Zoë 🚂");
    EXPECT_EQ(applications[1].GetFaceUrl(), "");
    EXPECT_EQ(applications[1].GetAddWording(), "一眼相中你");
    EXPECT_THAT(added->lines, ElementsAre("OnSuccess u1008 0 好友申请已发送"));

    // The other spelling is no getter of the SDK's application: reading it would fail.
    EXPECT_THROW(applications[1].GetApplicationObject().Call("getNickName"), Engine::Java::JavaError);
    // A record of nothing cannot be read, and says so.
    EXPECT_THROW(bean::ZenroIMUserInfo(Engine::Java::Object()).GetNickName(), Engine::Java::JavaError);
}

// A null list from Java has to arrive as success with an empty vector, neither as an error nor as
// a call that never comes. The log is compared whole, which works because the fixture clears it
// during set-up.
TEST_F(ZenroBridge, ListsConvertInJavaOrderAndNullListsAreEmpty)
{
    Control("signIn");
    auto friends = Make<Friends>();
    ZenroIM::getFriendList(friends);
    Settle();
    EXPECT_THAT(friends->lines, ElementsAre("OnSuccess 4"));
    EXPECT_THAT(LogLines(), ElementsAre("tavlo onSuccess value = [ZenroIMFriendInfo{u1002}, ZenroIMFriendInfo{u1003}, "
                                        "ZenroIMFriendInfo{u1004}, ZenroIMFriendInfo{u1007}]",
                                        "tavlo onSuccess size = 4"));

    // A null friend list: an empty list, and only the first log line.
    Engine::Log::Clear();
    // The operation is named by its short class name and method, without the package. It has to be
    // armed before the call it is meant for.
    Control("nullListNext", {"ZenroKorvelIM.getFriendList"});
    auto none = Make<Friends>();
    ZenroIM::getFriendList(none);
    Settle();
    EXPECT_THAT(none->lines, ElementsAre("OnSuccess 0"));
    EXPECT_THAT(LogLines(), ElementsAre("tavlo onSuccess value = "));

    // A result without an application list, and a null list of operation results.
    Control("nullListNext", {"ZenroKorvelIM.getFriendApplicationList"});
    auto applications = Make<Applications>();
    ZenroIM::getFriendApplicationList(applications);
    Control("nullListNext", {"ZenroKorvelIM.deleteFromFriendList"});
    auto deleted = Make<Operations>();
    ZenroIM::deleteFromFriendList({"u1003"}, deleted);
    auto searched = Make<Friends>();
    ZenroIM::searchFriends("b", searched);
    auto results = Make<Operations>();
    // The same operation returned null just above and now gives its real list, so the arming holds
    // for one call. Each id has its own result: u1002 succeeds with 0 while the unknown u1999 gets
    // 30513, all within one OnSuccess.
    ZenroIM::deleteFromFriendList({"u1002", "u1999"}, results);
    Settle();
    EXPECT_THAT(applications->lines, ElementsAre("OnSuccess 0"));
    EXPECT_THAT(deleted->lines, ElementsAre("OnSuccess"));
    EXPECT_THAT(searched->lines, ElementsAre("OnSuccess 1"));
    EXPECT_THAT(results->lines, ElementsAre("OnSuccess u1002:0 u1999:30513"));
}

// Forces code 7 with message "m" on one operation after another and expects both to arrive
// unaltered. The handler depends on the interface: initialisation and sign-in report through
// OnFailed, the others here through OnError.
TEST_F(ZenroBridge, SdkFailuresReachTheErrorHandlersUnchanged)
{
    Control("signIn");
    // `call` is the name used to arm the failure, `operation` starts the call and returns a
    // reference to the recorder's lines, and `line` is the text expected there in the end.
    struct Case
    {
        std::string call;
        std::function<const Lines&()> operation;
        std::string line;
    };
    // Owns the recorders until the test ends, because the cases hand out references into them. A
    // shared_ptr<void> can hold the different recorder types together and still destroys each one
    // as its real type.
    std::vector<std::shared_ptr<void>> kept;
    // The lines are normally still empty when this returns and fill up during Settle. The explicit
    // reference return type matters for that: a deduced type would copy the vector, and the copy
    // would stay empty whatever was delivered later.
    const auto run = [&](auto listener, auto operation) -> const Lines& {
        kept.push_back(listener);
        operation(listener);
        return listener->lines;
    };
    const Case cases[] = {
        {"ZenroIM.initWithZenro",
         [&]() -> const Lines& { return run(Make<Init>(), [](auto l) { ZenroIM::initWithZenro("1", 1, l); }); },
         "OnFailed 7 m"},
        {"ZenroKorvelIM.loginWithZenro",
         [&]() -> const Lines& { return run(Make<User>(), [](auto l) { ZenroIM::loginWithZenro(l); }); },
         "OnError 7 m"},
        {"ZenroKorvelIM.getFriendList",
         [&]() -> const Lines& { return run(Make<Friends>(), [](auto l) { ZenroIM::getFriendList(l); }); },
         "OnError 7 m"},
        {"ZenroKorvelIM.getFriendApplicationList",
         [&]() -> const Lines& {
             return run(Make<Applications>(), [](auto l) { ZenroIM::getFriendApplicationList(l); });
         },
         "OnError 7 m"},
        {"ZenroKorvelIM.addFriend",
         [&]() -> const Lines& { return run(Make<Operation>(), [](auto l) { ZenroIM::addFriend("u1008", "w", l); }); },
         "OnError 7 m"},
        {"ZenroKorvelIM.deleteFromFriendList",
         [&]() -> const Lines& {
             return run(Make<Operations>(), [](auto l) { ZenroIM::deleteFromFriendList({"u1002"}, l); });
         },
         "OnError 7 m"},
        {"ZenroIM.invite",
         [&]() -> const Lines& { return run(Make<Callback>(), [](auto l) { ZenroIM::invite("u1002", "d", l); }); },
         "OnError 7 m"},
        {"UnionFcmSDK.init",
         [&]() -> const Lines& { return run(Make<SignIn>(), [](auto l) { UnionFcmSDK::Init("1", 1, l); }); },
         "OnFailed 7 m"},
    };
    for (const Case& c : cases)
    {
        // Arm, start, settle, compare, in that order. The reference taken from the operation sees
        // the line only once Settle has delivered it.
        Control("failNext", {c.call, 7, "m"});
        const Lines& lines = c.operation();
        Settle();
        EXPECT_THAT(lines, ElementsAre(c.line)) << c.call;
    }
    // The platform's own refusals come the same way.
    auto notFound = Make<User>();
    ZenroIM::getUserInfo("u9999", notFound);
    Settle();
    EXPECT_THAT(notFound->lines, ElementsAre("OnError 6017 用户不存在"));
}

// Here the Java method itself throws while it is being called, so no answer will ever come from
// Java. The exception must not escape into the C++ caller but reach the listener like any other
// failure, with code -1.
TEST_F(ZenroBridge, AJavaExceptionFromACallReachesItsListenerAtTheNextFrame)
{
    Control("signIn");
    Control("throwNext", {"ZenroIM.invite", "boom"});
    auto callback = Make<Callback>();
    ZenroIM::invite("u1002", "一起来开黑吧", callback);
    // Nothing has reached the caller yet: it hears of the failure as of any answer.
    EXPECT_TRUE(callback->lines.empty());
    // The log has the exception immediately, while the listener still waits for the next delivery.
    EXPECT_TRUE(Engine::Log::Contains("java.lang.IllegalStateException: boom"));
    // A single delivery is enough, without waiting for Java: the failure was queued when the call
    // threw.
    Engine::Java::DeliverPending();
    EXPECT_THAT(callback->lines, ElementsAre("OnError -1 java.lang.IllegalStateException: boom"));

    // Nothing stays pending: the same call works next time.
    auto again = Make<Callback>();
    ZenroIM::invite("u1002", "一起来开黑吧", again);
    Settle();
    EXPECT_THAT(again->lines, ElementsAre("OnSuccess"));
    // The first recorder still holds just its one line, so the failure was not delivered again and
    // the second answer went to its own listener.
    EXPECT_THAT(callback->lines, ElementsAre("OnError -1 java.lang.IllegalStateException: boom"));

    // A sign-in that throws leaves the sign-in listener told, never a code that ends the game.
    Control("throwNext", {"UnionFcmSDK.init", "no network"});
    auto signIn = Make<SignIn>();
    UnionFcmSDK::Init("3567", 1, signIn);
    Settle();
    EXPECT_THAT(signIn->lines, ElementsAre("OnFailed -1 java.lang.IllegalStateException: no network"));
}

TEST_F(ZenroBridge, InvitationsArriveAndAreAnswered)
{
    Control("signIn");
    auto signaling = Make<Signaling>();
    ZenroIM::addZenroIMSignalingListener(signaling);
    Control("receiveInvitation", {"u1002", "一起来开黑吧", 0});
    Settle();
    // The invitee is u1001, the signed-in user, and the group id is empty. This has to hold before
    // going on, because the id stored along with this line is used to answer.
    ASSERT_THAT(signaling->lines, ElementsAre("New u1002 '' [u1001] 一起来开黑吧"));

    auto accepted = Make<Callback>();
    ZenroIM::accept(signaling->lastInvite, "一起来开黑吧", accepted);
    auto twice = Make<Callback>();
    // Sent after the acceptance for the same id. An invitation can be answered once, so the second
    // answer finds it gone and fails with 6019.
    ZenroIM::reject(signaling->lastInvite, "一起来开黑吧", twice);
    Settle();
    EXPECT_THAT(accepted->lines, ElementsAre("OnSuccess"));
    EXPECT_THAT(twice->lines, ElementsAre("OnError 6019 邀请不存在"));

    // Invited players answer: Alice accepts, Bob rejects, Charlie lets it time out.
    signaling->lines.clear();
    // Each call's own recorder is dropped, since the players' answers come through the signaling
    // listener added earlier. The fixture set the invitee delay to 0, so all three outcomes are in
    // after one Settle, in the order of the invitations.
    for (const char* invitee : {"u1002", "u1004", "u1008"})
        ZenroIM::invite(invitee, "一起来开黑吧", Make<Callback>());
    Settle();
    EXPECT_THAT(signaling->lines,
                ElementsAre("Accepted u1002 一起来开黑吧", "Rejected u1004 一起来开黑吧", "Timeout [u1008]"));
}

TEST_F(ZenroBridge, SignInHandsOverTheUserAndKeepsTheTokenOutOfTheLog)
{
    auto signIn = Make<SignIn>();
    UnionFcmSDK::Init("3567", ZenroContext::SCREEN_PORTRAIT, signIn);
    Settle();
    ASSERT_THAT(signIn->lines, ElementsAre("OnSucceed u1001 矿工小明 1"));
    // Needed before the search below: find("") returns 0 for any line, so an empty token would
    // seem to be in every one of them.
    EXPECT_FALSE(signIn->token.empty());
    for (const std::string& line : LogLines())
        EXPECT_EQ(line.find(signIn->token), std::string::npos) << line;

    // The IM sign-in needs the IM service started first.
    auto early = Make<User>();
    // Sent ahead of the initialisation and handled in that order, so it is refused even though the
    // service is up by the time both answers are delivered. The second attempt is made only after
    // the initialisation has been answered.
    ZenroIM::loginWithZenro(early);
    auto init = Make<Init>();
    ZenroIM::initWithZenro("1400623", ZenroContext::SCREEN_PORTRAIT, init);
    Settle();
    auto login = Make<User>();
    ZenroIM::loginWithZenro(login);
    Settle();
    EXPECT_THAT(early->lines, ElementsAre("OnError 6013 IM 未初始化"));
    EXPECT_THAT(init->lines, ElementsAre("OnSucceed"));
    EXPECT_THAT(login->lines, ElementsAre("OnSuccess u1001"));
}

// Answers may come from any Java thread, yet a handler must run on the thread that steps the host.
// The test proves both halves: the answer did come from another thread, and the handler did not
// run there.
TEST_F(ZenroBridge, CallbacksFromOtherJavaThreadsReachHandlersOnTheMainThreadAtTheNextFrame)
{
    Engine::HeadlessHost host;
    Control("signIn");
    Control("answerOnNewThread", {true});
    // Notes the current thread first and then records as the base does, so the usual lines can
    // still be compared.
    struct Where : Friends
    {
        void OnSuccess(const std::vector<bean::ZenroIMFriendInfo>& value) override
        {
            thread = std::this_thread::get_id();
            Friends::OnSuccess(value);
        }
        // Starts as the id of no thread, which equals no running thread's id, so the final
        // comparison cannot pass unless the handler ran.
        std::thread::id thread;
    };
    auto where = Make<Where>();
    ZenroIM::getFriendList(where);
    // Settle would deliver the answer as well and hide the moment in between. This waits for Java
    // alone, so the empty check below shows that an answer already sent stays queued until the
    // host steps.
    WaitForJava();
    EXPECT_NE(Control("lastAnswerThread").AsString().find("zenro-sdk-"), std::string::npos);
    EXPECT_TRUE(where->lines.empty());
    host.Step();
    EXPECT_THAT(where->lines, ElementsAre("OnSuccess 4"));
    EXPECT_EQ(where->thread, std::this_thread::get_id());
}

TEST_F(ZenroBridge, ChineseAndEmojiTextRoundTripsThroughTheSdk)
{
    Control("signIn");
    // Mixes characters inside and outside the 16-bit range. The first three take 3 bytes each in
    // UTF-8 and the last two take 4, 17 in all, while Java holds the name as 7 units because each
    // of the last two is a surrogate pair. JNI's modified UTF-8 writes such pairs differently from
    // standard UTF-8, so a conversion that mixed up the two would garble the name.
    const std::string nick = "星星✨🌟𠀀";
    Control("addUser", {"u2000", nick, "https://avatar.q5170.invalid/星.png"});
    Control("addFriend", {"u2000"});
    auto user = Make<User>();
    ZenroIM::getUserInfo("u2000", user);
    auto found = Make<Friends>();
    ZenroIM::searchFriends("🌟", found);
    Settle();
    ASSERT_EQ(user->users.size(), 1u);
    EXPECT_EQ(user->users[0].GetNickName(), nick);
    EXPECT_EQ(user->users[0].GetFaceUrl(), "https://avatar.q5170.invalid/星.png");
    ASSERT_EQ(found->friends.size(), 1u);
    EXPECT_EQ(found->friends[0].GetNickName(), nick);
    // The search was the last operation started, so its call is at the back; its keyword has been
    // to Java and back as well.
    EXPECT_THAT(Calls().back(), HasSubstr("searchFriends(🌟, "));
}

// Run by ctest with RAIL_PLATFORM_SCRIPT set, as a player would to try the screens' failures.
TEST_F(ZenroBridge, ThePlatformScriptOfTheEnvironmentAppliesAtEveryReset)
{
    // The expected answers below exist only under that script, so an ordinary run skips the test.
    if (std::getenv("RAIL_PLATFORM_SCRIPT") == nullptr) GTEST_SKIP() << "needs RAIL_PLATFORM_SCRIPT";
    // "signIn; fail ZenroKorvelIM.getFriendList 7 网络 错误; delay x; bogus; nullList ZenroKorvelIM.searchFriends"
    auto friends = Make<Friends>();
    // Nothing is armed or signed in here: the reset during set-up has already applied the script.
    ZenroIM::getFriendList(friends);
    auto searched = Make<Friends>();
    ZenroIM::searchFriends("a", searched);
    auto again = Make<Friends>();
    ZenroIM::getFriendList(again);
    Settle();
    // The message keeps its inner space, so it runs to the end of its entry. The malformed delay
    // and the unknown word do not stop the null list after them from applying, and the failure is
    // used up by one call, so the second request gets all 4 friends.
    EXPECT_THAT(friends->lines, ElementsAre("OnError 7 网络 错误"));
    EXPECT_THAT(searched->lines, ElementsAre("OnSuccess 0"));
    EXPECT_THAT(again->lines, ElementsAre("OnSuccess 4"));
}

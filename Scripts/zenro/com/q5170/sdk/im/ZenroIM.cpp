/*
 * Turns each messaging request into a static Java call. A public method passes Call the Java
 * method name, the listener and a lambda that builds the arguments; Call opens the two Java
 * classes if needed, picks one and runs everything under Attempt. Failures on the Java side
 * therefore reach the listener rather than the caller. The two class handles are the only state
 * kept here, shared by all calls.
 */
#include "Scripts/zenro/com/q5170/sdk/im/ZenroIM.h"

#include "Engine/Log.h"
#include "Scripts/zenro/com/q5170/sdk/ZenroContext.h"

#include <mutex>

using Engine::Java::Value;

namespace com::q5170::sdk::im
{
namespace
{
// Handles to the two Java classes that split the API between them: general messaging calls go to
// im, while sign-in and most friend calls go to binding.
struct Classes
{
    Engine::Java::Class im;
    Engine::Java::Class binding;
};

// Opened together on first use and kept; a failed opening is tried again by the next call.
const Classes& Open()
{
    static std::mutex mutex;
    // Allocated once and never deleted, so the handles are not released by static destruction at
    // process exit.
    static Classes& classes = *new Classes;
    // Guards the check and the assignment together. The reference is used after the lock is gone,
    // which works because the pair is not written again once both handles are set.
    std::lock_guard lock(mutex);
    // Both lookups finish before the assignment, so if one throws, the stored pair stays as it was
    // and the next call looks up both again.
    if (!classes.im.GetObject() || !classes.binding.GetObject())
        classes = {Engine::Java::FindClass("com.q5170.sdk.im.ZenroIM"),
                   Engine::Java::FindClass("com.q5170.sdk.im.korvel.ZenroKorvelIM")};
    return classes;
}

// A static call on the IM class (`binding` false) or the binding class; `arguments` builds
// the Java arguments, so a failure there reaches the listener too.
void Call(bool binding, const char* method, const std::shared_ptr<Engine::Java::Interface>& listener,
          const std::function<std::vector<Value>()>& arguments)
{
    // Capturing by reference is enough because Attempt runs the lambda before it returns; nothing
    // here outlives the call.
    Attempt(listener, [&] {
        // Comes before arguments(), so when the classes cannot be opened, no proxy or list is
        // built.
        const Classes& classes = Open();
        (binding ? classes.binding : classes.im).CallStatic(method, arguments());
    });
}

// Throws JavaError when there is no Java, so it must be called from inside an arguments lambda,
// where Attempt catches it.
Value Activity()
{
    return ZenroContext::instance().Activity();
}

// Copies the ids into a new Java ArrayList, keeping order and duplicates; no ids give an empty
// list, not null. Like Activity, it can throw and belongs inside the arguments lambda.
Value IdList(const std::vector<std::string>& items)
{
    const Engine::Java::Object list = Engine::Java::New("java.util.ArrayList");
    for (const std::string& item : items)
        list.Call("add", {item});
    return list;
}
} // namespace

void ZenroIM::initWithZenro(const std::string& appId, int orientation,
                            std::shared_ptr<listener::ZenroIMInitListener> listener)
{
    // Braced values are evaluated left to right, so the activity is looked up before the
    // listener's proxy is made. Their order must match the Java method's parameters.
    Call(false, "initWithZenro", listener, [&] { return std::vector<Value>{Activity(), appId, orientation, Proxy(listener)}; });
}

void ZenroIM::loginWithZenro(std::shared_ptr<listener::KorvelIMUserListener> listener)
{
    // Sign-in goes to the binding class, while the matching logout goes to the general one.
    Call(true, "loginWithZenro", listener, [&] { return std::vector<Value>{Activity(), Proxy(listener)}; });
}

void ZenroIM::logoutWithZenro(std::shared_ptr<listener::ZenroIMCallback> callback)
{
    Call(false, "logoutWithZenro", callback, [&] { return std::vector<Value>{Activity(), Proxy(callback)}; });
}

void ZenroIM::addZenroIMSignalingListener(std::shared_ptr<listener::ZenroIMSignalingListener> listener)
{
    // The same listener also receives the error if the registration itself fails on the Java side.
    Call(false, "addZenroIMSignalingListener", listener, [&] { return std::vector<Value>{Proxy(listener)}; });
}

void ZenroIM::getUserInfo(const std::string& userId, std::shared_ptr<listener::KorvelIMUserListener> listener)
{
    Call(true, "getUserInfo", listener, [&] { return std::vector<Value>{userId, Proxy(listener)}; });
}

void ZenroIM::getFriendApplicationList(std::shared_ptr<listener::KorvelIMFriendApplicationResultListener> listener)
{
    Call(true, "getFriendApplicationList", listener, [&] { return std::vector<Value>{Proxy(listener)}; });
}

void ZenroIM::getFriendList(std::shared_ptr<listener::KorvelIMFriendListListener> listener)
{
    Call(true, "getFriendList", listener, [&] { return std::vector<Value>{Proxy(listener)}; });
}

void ZenroIM::searchFriends(const std::string& keyword, std::shared_ptr<listener::KorvelIMFriendListListener> listener)
{
    // Logged before the call, so the keyword appears even when the call then fails.
    Engine::Log::Info("tavlo keyword = " + keyword);
    Call(true, "searchFriends", listener, [&] { return std::vector<Value>{keyword, Proxy(listener)}; });
}

void ZenroIM::addFriend(const std::string& userId, const std::string& addWording,
                        std::shared_ptr<listener::KorvelIMFriendOperationResultListener> listener)
{
    Call(true, "addFriend", listener, [&] { return std::vector<Value>{userId, addWording, Proxy(listener)}; });
}

void ZenroIM::deleteFromFriendList(const std::vector<std::string>& userIdList,
                                   std::shared_ptr<listener::KorvelIMFriendOperationResultListListener> listener)
{
    // The id list is built inside the lambda so that a Java failure while filling it reaches the
    // listener.
    Call(true, "deleteFromFriendList", listener,
         [&] { return std::vector<Value>{IdList(userIdList), Proxy(listener)}; });
}

void ZenroIM::acceptFriendApplication(const bean::ZenroIMFriendApplication& application,
                                      std::shared_ptr<listener::KorvelIMFriendOperationResultListener> listener)
{
    // Sends back the SDK's own application object, not values copied from it.
    Call(true, "acceptFriendApplication", listener,
         [&] { return std::vector<Value>{application.GetApplicationObject(), Proxy(listener)}; });
}

void ZenroIM::refuseFriendApplication(const bean::ZenroIMFriendApplication& application,
                                      std::shared_ptr<listener::KorvelIMFriendOperationResultListener> listener)
{
    Call(true, "refuseFriendApplication", listener,
         [&] { return std::vector<Value>{application.GetApplicationObject(), Proxy(listener)}; });
}

void ZenroIM::deleteFriendApplication(const bean::ZenroIMFriendApplication& application,
                                      std::shared_ptr<listener::ZenroIMCallback> listener)
{
    // Unlike accepting and refusing, deletion is a call on the general class and answers through
    // the plain callback.
    Call(false, "deleteFriendApplication", listener,
         [&] { return std::vector<Value>{application.GetApplicationObject(), Proxy(listener)}; });
}

void ZenroIM::invite(const std::string& inviteeUserId, const std::string& data,
                     std::shared_ptr<listener::ZenroIMCallback> callback)
{
    // The invitation calls need no activity: the two texts and the callback are all that is sent.
    Call(false, "invite", callback, [&] { return std::vector<Value>{inviteeUserId, data, Proxy(callback)}; });
}

void ZenroIM::accept(const std::string& inviteId, const std::string& data,
                     std::shared_ptr<listener::ZenroIMCallback> callback)
{
    Call(false, "accept", callback, [&] { return std::vector<Value>{inviteId, data, Proxy(callback)}; });
}

void ZenroIM::reject(const std::string& inviteID, const std::string& data,
                     std::shared_ptr<listener::ZenroIMCallback> callback)
{
    Call(false, "reject", callback, [&] { return std::vector<Value>{inviteID, data, Proxy(callback)}; });
}

} // namespace com::q5170::sdk::im

/*
 * Turns the Java list of friends into a vector of records for OnSuccess, logging the list's text
 * and size on the way.
 */
#include "Scripts/zenro/com/q5170/sdk/im/listener/KorvelIMFriendListListener.h"

#include "Engine/Log.h"

namespace com::q5170::sdk::im::listener
{

KorvelIMFriendListListener::KorvelIMFriendListListener()
    : ResultListener("com.q5170.sdk.im.korvel.listener.KorvelIMFriendListListener", "onSuccess", "onError")
{
}

void KorvelIMFriendListListener::Succeed(const std::vector<Engine::Java::Value>& args)
{
    const Engine::Java::Object list = Arg(args, 0).AsObject();
    // A null list is logged as empty text and skips the size line, yet still reaches OnSuccess as
    // an empty vector.
    Engine::Log::Info("tavlo onSuccess value = " + (list ? list.ToString() : std::string()));
    if (list) Engine::Log::Info("tavlo onSuccess size = " + std::to_string(list.Call("size").AsInt()));
    OnSuccess(JavaList<bean::ZenroIMFriendInfo>(list));
}

void KorvelIMFriendListListener::Fail(int code, const std::string& message)
{
    OnError(code, message);
}

} // namespace com::q5170::sdk::im::listener

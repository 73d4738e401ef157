/*
 * Wraps the Java answer to a friend application request in a record and passes it to OnSuccess;
 * errors go to OnError.
 */
#include "Scripts/zenro/com/q5170/sdk/im/listener/KorvelIMFriendApplicationResultListener.h"

namespace com::q5170::sdk::im::listener
{

KorvelIMFriendApplicationResultListener::KorvelIMFriendApplicationResultListener() : ResultListener("com.q5170.sdk.im.korvel.listener.KorvelIMFriendApplicationResultListener", "onSuccess", "onError")
{
}

void KorvelIMFriendApplicationResultListener::Succeed(const std::vector<Engine::Java::Value>& args)
{
    // Only the wrapper is made here; the list inside is read when the handler asks for it.
    OnSuccess(bean::ZenroIMFriendApplicationResult(Arg(args, 0).AsObject()));
}

void KorvelIMFriendApplicationResultListener::Fail(int code, const std::string& message)
{
    OnError(code, message);
}

} // namespace com::q5170::sdk::im::listener

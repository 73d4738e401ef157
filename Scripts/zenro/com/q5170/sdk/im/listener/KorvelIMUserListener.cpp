/*
 * Wraps the user object sent by Java in a record for OnSuccess, and passes errors to OnError.
 */
#include "Scripts/zenro/com/q5170/sdk/im/listener/KorvelIMUserListener.h"

namespace com::q5170::sdk::im::listener
{

KorvelIMUserListener::KorvelIMUserListener() : ResultListener("com.q5170.sdk.im.korvel.listener.KorvelIMUserListener", "onSuccess", "onError")
{
}

void KorvelIMUserListener::Succeed(const std::vector<Engine::Java::Value>& args)
{
    // The record is a temporary; a handler that needs it later must copy it.
    OnSuccess(bean::ZenroIMUserInfo(Arg(args, 0).AsObject()));
}

void KorvelIMUserListener::Fail(int code, const std::string& message)
{
    OnError(code, message);
}

} // namespace com::q5170::sdk::im::listener

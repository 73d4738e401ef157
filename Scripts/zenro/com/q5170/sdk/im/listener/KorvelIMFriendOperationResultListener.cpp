/*
 * Passes the outcome of a single friend operation to OnSuccess as a record, and errors to OnError.
 */
#include "Scripts/zenro/com/q5170/sdk/im/listener/KorvelIMFriendOperationResultListener.h"

namespace com::q5170::sdk::im::listener
{

KorvelIMFriendOperationResultListener::KorvelIMFriendOperationResultListener() : ResultListener("com.q5170.sdk.im.korvel.listener.KorvelIMFriendOperationResultListener", "onSuccess", "onError")
{
}

void KorvelIMFriendOperationResultListener::Succeed(const std::vector<Engine::Java::Value>& args)
{
    OnSuccess(bean::ZenroIMFriendOperationResult(Arg(args, 0).AsObject()));
}

// Also reached with JAVA_ERROR_CODE when the request failed on the Java side.
void KorvelIMFriendOperationResultListener::Fail(int code, const std::string& message)
{
    OnError(code, message);
}

} // namespace com::q5170::sdk::im::listener

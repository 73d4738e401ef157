/*
 * Converts the Java list of outcomes into records and passes them to OnSuccess; errors go to
 * OnError.
 */
#include "Scripts/zenro/com/q5170/sdk/im/listener/KorvelIMFriendOperationResultListListener.h"

namespace com::q5170::sdk::im::listener
{

KorvelIMFriendOperationResultListListener::KorvelIMFriendOperationResultListListener() : ResultListener("com.q5170.sdk.im.korvel.listener.KorvelIMFriendOperationResultListListener", "onSuccess", "onError")
{
}

void KorvelIMFriendOperationResultListListener::Succeed(const std::vector<Engine::Java::Value>& args)
{
    // The whole vector is built before the handler runs; a null list arrives as an empty one.
    OnSuccess(JavaList<bean::ZenroIMFriendOperationResult>(Arg(args, 0).AsObject()));
}

void KorvelIMFriendOperationResultListListener::Fail(int code, const std::string& message)
{
    OnError(code, message);
}

} // namespace com::q5170::sdk::im::listener

/*
 * Names the Java interface and its two methods for ResultListener, then forwards Succeed to
 * OnSuccess, without its arguments, and Fail to OnError unchanged.
 */
#include "Scripts/zenro/com/q5170/sdk/im/listener/ZenroIMCallback.h"

namespace com::q5170::sdk::im::listener
{

ZenroIMCallback::ZenroIMCallback() : ResultListener("com.q5170.sdk.im.listener.ZenroIMCallback", "onSuccess", "onError")
{
}

void ZenroIMCallback::Succeed(const std::vector<Engine::Java::Value>&)
{
    OnSuccess();
}

void ZenroIMCallback::Fail(int code, const std::string& message)
{
    OnError(code, message);
}

} // namespace com::q5170::sdk::im::listener

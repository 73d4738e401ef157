/*
 * Names the Java interface and its methods onSuccess and onFailed for ResultListener, then
 * forwards Succeed to OnSucceed, without its arguments, and Fail to OnFailed.
 */
#include "Scripts/zenro/com/q5170/sdk/im/listener/ZenroIMInitListener.h"

namespace com::q5170::sdk::im::listener
{

ZenroIMInitListener::ZenroIMInitListener() : ResultListener("com.q5170.sdk.im.listener.ZenroIMInitListener", "onSuccess", "onFailed")
{
}

void ZenroIMInitListener::Succeed(const std::vector<Engine::Java::Value>&)
{
    OnSucceed();
}

void ZenroIMInitListener::Fail(int code, const std::string& message)
{
    OnFailed(code, message);
}

} // namespace com::q5170::sdk::im::listener

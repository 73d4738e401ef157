/*
 * Turns the Java sign-in result into OnSucceed, with the user read from the first argument, or
 * OnFailed.
 */
#include "Scripts/zenro/com/q5170/sdk/single/UnionV2FcmListener.h"

namespace com::q5170::sdk::single
{

UnionV2FcmListener::UnionV2FcmListener() : ResultListener("com.q5170.sdk.single.UnionV2FcmListener", "onSucceed", "onFailed")
{
}

void UnionV2FcmListener::Succeed(const std::vector<Engine::Java::Value>& args)
{
    const Engine::Java::Object user = Arg(args, 0).AsObject();
    if (!user)
    {
        OnSucceed(nullptr);
        return;
    }
    // Lives on the stack, so the pointer is valid only during OnSucceed; handlers must copy what
    // they keep.
    const UnionFcmUser read(user);
    OnSucceed(&read);
}

void UnionV2FcmListener::Fail(int code, const std::string& message)
{
    OnFailed(code, message);
}

} // namespace com::q5170::sdk::single

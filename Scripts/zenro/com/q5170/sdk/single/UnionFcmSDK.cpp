/*
 * Builds the Java parameter object for the sign-in and passes it to the SDK's static init,
 * together with the current activity and a Java proxy of the listener.
 */
#include "Scripts/zenro/com/q5170/sdk/single/UnionFcmSDK.h"

#include "Scripts/zenro/com/q5170/sdk/ZenroContext.h"

namespace com::q5170::sdk::single
{

void UnionFcmSDK::Init(const std::string& gameId, int orientation, std::shared_ptr<UnionV2FcmListener> listener)
{
    // The lambda captures Init's parameters by reference, so it has to run before Init returns.
    Attempt(listener, [&] {
        const Engine::Java::Object builder = Engine::Java::New("com.q5170.sdk.single.UnionFcmParam$Builder");
        // Each call is made on the object the previous one returned, so build must come last: its
        // result is what init receives.
        const Engine::Java::Object param = builder.Call("setGameId", {gameId})
                                               .AsObject()
                                               .Call("setOrientation", {orientation})
                                               .AsObject()
                                               .Call("build")
                                               .AsObject();
        Engine::Java::CallStatic("com.q5170.sdk.single.UnionFcmSDK", "init",
                                 {ZenroContext::instance().Activity(), param, Proxy(listener)});
    });
}

} // namespace com::q5170::sdk::single

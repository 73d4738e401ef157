/*
 * Passes the Java listener's onAnti call to the virtual OnAnti, argument 0 as the code and
 * argument 1 as the message; other method names are ignored.
 */
#include "Scripts/zenro/com/q5170/sdk/login/listener/ZenroAntiListener.h"

#include "Scripts/zenro/com/q5170/sdk/ZenroJava.h"

namespace com::q5170::sdk::login::listener
{

ZenroAntiListener::ZenroAntiListener() : Interface("com.q5170.sdk.login.listener.ZenroAntiListener")
{
}

void ZenroAntiListener::OnJavaCall(const std::string& method, const std::vector<Engine::Java::Value>& args)
{
    if (method == "onAnti") OnAnti(Arg(args, 0).AsInt(), Arg(args, 1).AsString());
}

} // namespace com::q5170::sdk::login::listener

/*
 * Routes the answer of an archive operation from ResultListener to OnSuccess or OnFailed. The
 * error callback is named onFailed here, where the friend and user listeners use onError.
 */
#include "Scripts/zenro/com/q5170/sdk/archives/v2/listener/ZenroV2ArchivesListener.h"

namespace com::q5170::sdk::archives::v2::listener
{

ZenroV2ArchivesListener::ZenroV2ArchivesListener() : ResultListener("com.q5170.sdk.archives.v2.listener.ZenroV2ArchivesListener", "onSuccess", "onFailed")
{
}

void ZenroV2ArchivesListener::Succeed(const std::vector<Engine::Java::Value>& args)
{
    // A callback without its argument throws in Arg, so OnSuccess does not run.
    OnSuccess(Arg(args, 0).AsObject());
}

void ZenroV2ArchivesListener::Fail(int code, const std::string& message)
{
    OnFailed(code, message);
}

} // namespace com::q5170::sdk::archives::v2::listener

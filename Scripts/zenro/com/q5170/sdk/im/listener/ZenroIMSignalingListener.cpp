/*
 * Turns calls on the Java signaling listener into the typed virtual methods. OnJavaCall compares
 * the method name and reads the arguments by position, and a name it does not know is ignored.
 */
#include "Scripts/zenro/com/q5170/sdk/im/listener/ZenroIMSignalingListener.h"

#include "Scripts/zenro/com/q5170/sdk/ZenroJava.h"

namespace com::q5170::sdk::im::listener
{

ZenroIMSignalingListener::ZenroIMSignalingListener() : Interface("com.q5170.sdk.im.listener.ZenroIMSignalingListener")
{
}

void ZenroIMSignalingListener::OnJavaCall(const std::string& method, const std::vector<Engine::Java::Value>& args)
{
    // Captures args by reference, so it is only for use within this call. Positions follow the
    // Java parameter order: in onReceiveNewInvitation, 3 is the list and 4 the data.
    const auto text = [&](std::size_t i) { return Arg(args, i).AsString(); };
    if (method == "onReceiveNewInvitation")
        OnReceiveNewInvitation(text(0), text(1), text(2), JavaStringList(Arg(args, 3).AsObject()), text(4));
    else if (method == "onInviteeAccepted")
        OnInviteeAccepted(text(0), text(1), text(2));
    else if (method == "onInviteeRejected")
        OnInviteeRejected(text(0), text(1), text(2));
    else if (method == "onInvitationCancelled")
        OnInvitationCancelled(text(0), text(1), text(2));
    else if (method == "onInvitationTimeout")
        OnInvitationTimeout(text(0), JavaStringList(Arg(args, 1).AsObject()));
}

} // namespace com::q5170::sdk::im::listener

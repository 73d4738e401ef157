/*
 * Declares the C++ side of a Java listener for invitation events. A subclass overrides the
 * handlers it needs, and OnJavaCall picks the handler for each Java call. The default bodies are
 * empty, so an event that a subclass leaves alone does nothing.
 */
#pragma once

#include "Engine/Java/Java.h"

#include <string>
#include <vector>

namespace com::q5170::sdk::im::listener
{
// Invitations between players, as they happen.
class ZenroIMSignalingListener : public Engine::Java::Interface
{
public:
    ZenroIMSignalingListener();

    virtual void OnReceiveNewInvitation(const std::string& /*inviteID*/, const std::string& /*inviter*/,
                                        const std::string& /*groupID*/, const std::vector<std::string>& /*inviteeList*/,
                                        const std::string& /*data*/)
    {
    }
    virtual void OnInviteeAccepted(const std::string& /*inviteID*/, const std::string& /*invitee*/,
                                   const std::string& /*data*/)
    {
    }
    virtual void OnInviteeRejected(const std::string& /*inviteID*/, const std::string& /*invitee*/,
                                   const std::string& /*data*/)
    {
    }
    virtual void OnInvitationCancelled(const std::string& /*inviteID*/, const std::string& /*inviter*/,
                                       const std::string& /*data*/)
    {
    }
    // Carries a list of invitees and no data, while the accept and reject events name a single
    // invitee.
    virtual void OnInvitationTimeout(const std::string& /*inviteID*/, const std::vector<std::string>& /*inviteeList*/) {}

    // Final, so a subclass changes how an event is handled but not how it is dispatched.
    void OnJavaCall(const std::string& method, const std::vector<Engine::Java::Value>& args) final;
};
} // namespace com::q5170::sdk::im::listener

/*
 * Declares the messaging hub screen and the listeners through which the SDK answers it. Each
 * listener owns a copy of the screen's reference, not a plain pointer, because the SDK may hold it
 * longer than the screen lives. The copies share one pointer, so a single release in OnDestroy
 * cuts them all off. The widget pointers may be null, and the code checks them before use.
 */
#pragma once

#include "Engine/Behaviour.h"
#include "Scripts/zenro/com/q5170/sdk/im/listener/KorvelIMUserListener.h"
#include "Scripts/zenro/com/q5170/sdk/im/listener/ZenroIMCallback.h"
#include "Scripts/zenro/com/q5170/sdk/im/listener/ZenroIMInitListener.h"
#include "Scripts/zenro/com/q5170/sdk/im/listener/ZenroIMSignalingListener.h"
#include "Scripts/zenro/sample/SampleScreen.h"

#include <string>
#include <vector>

namespace Engine
{
// Forward declarations are enough here because the class holds only pointers to these types.
class SceneObject;
namespace UI
{
class InputField;
class Text;
} // namespace UI
} // namespace Engine

class InviteDialog;

// The hub of the platform's instant messaging ("IMScene"): sign in and out, invite a player,
// open the friend screens, answer invitations. Every result is written to one status line.
class IMDemo : public Engine::Behaviour
{
public:
    using Hub = zenro::sample::ScreenRef<IMDemo>;

    // Hears events that other players cause, not the answer to one request, so it stays registered
    // across many calls.
    class ZenroIMSignalingListenerProxy : public com::q5170::sdk::im::listener::ZenroIMSignalingListener
    {
    public:
        explicit ZenroIMSignalingListenerProxy(Hub demo) : demo(std::move(demo)) {}
        // Must be read through get() and checked on each call; a pointer kept from an earlier call
        // could outlive the screen.
        Hub demo;
        void OnReceiveNewInvitation(const std::string& inviteID, const std::string& inviter,
                                    const std::string& groupID, const std::vector<std::string>& inviteeList,
                                    const std::string& data) override;
        void OnInviteeAccepted(const std::string& inviteID, const std::string& invitee,
                               const std::string& data) override;
        void OnInviteeRejected(const std::string& inviteID, const std::string& invitee,
                               const std::string& data) override;
    };

    // Reports whether InitSDK's request succeeded.
    class ZenroIMInitListenerProxy : public com::q5170::sdk::im::listener::ZenroIMInitListener
    {
    public:
        explicit ZenroIMInitListenerProxy(Hub demo) : demo(std::move(demo)) {}
        Hub demo;
        void OnSucceed() override;
        void OnFailed(int code, const std::string& message) override;
    };

    // Reports the sign-in, showing the user's id on success.
    class ZenroIMLoginListener : public com::q5170::sdk::im::listener::KorvelIMUserListener
    {
    public:
        explicit ZenroIMLoginListener(Hub demo) : demo(std::move(demo)) {}
        Hub demo;
        void OnSuccess(const com::q5170::sdk::im::bean::ZenroIMUserInfo& user) override;
        void OnError(int code, const std::string& message) override;
    };

    // Kept apart from ZenroIMCallbackProxy so that signing out has its own status texts.
    class ZenroIMCallbackLogout : public com::q5170::sdk::im::listener::ZenroIMCallback
    {
    public:
        explicit ZenroIMCallbackLogout(Hub demo) : demo(std::move(demo)) {}
        Hub demo;
        void OnSuccess() override;
        void OnError(int code, const std::string& message) override;
    };

    // The answer to an invitation sent, accepted or rejected.
    class ZenroIMCallbackProxy : public com::q5170::sdk::im::listener::ZenroIMCallback
    {
    public:
        explicit ZenroIMCallbackProxy(Hub demo) : demo(std::move(demo)) {}
        Hub demo;
        void OnSuccess() override;
        void OnError(int code, const std::string& message) override;
    };

    // The invitation's data, which the invited player reads: a text key.
    static constexpr const char* INVITATION_DATA = "im.inviteData";

    // Null until the first invitation; showDialog sets it from dialogObject.
    InviteDialog* dialog = nullptr;
    // Hidden by Start and shown by showDialog; when null, an invitation is logged but cannot be
    // answered.
    Engine::SceneObject* dialogObject = nullptr;
    Engine::UI::Text* ShowText = nullptr;
    // Holds the user id to invite; SendInvite reads it at the moment of sending.
    Engine::UI::InputField* input = nullptr;
    // The IM application identifier the platform issued; it belongs to the deployment.
    std::string appId;

    void InitSDK();
    void LoginIM();
    void logoutIM();
    void SendInvite();
    void OpenSearchUser();
    void OpenSearchFriend();
    void OpenFriendList();
    void OpenFriendApplicationList();
    void DoAgree() {}

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Expects a live screen, so the signaling listener checks its reference before calling.
    void showDialog(const std::string& inviteID, const std::string& data);
    void Show(const std::string& text);

    // Set to this at construction and released for good in OnDestroy. Hand listeners a copy of it,
    // never a new Hub, since a separate one would not be emptied by that release and would keep
    // pointing at the destroyed screen.
    Hub self{this};
};

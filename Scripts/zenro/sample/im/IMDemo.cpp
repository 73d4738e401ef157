/*
 * Drives the messaging hub: button methods send requests to ZenroIM, and the nested listeners turn
 * the answers into text on the status line. Each request carries a listener holding a copy of
 * self, the reference that OnDestroy empties, so a late answer finds null and is dropped. Start
 * registers for invitations and hides the dialog, but starts neither the service nor a sign-in;
 * those wait for InitSDK and LoginIM. An incoming invitation goes through the signaling listener
 * to showDialog, whose buttons send the accept or reject.
 */
#include "Scripts/zenro/sample/im/IMDemo.h"

#include "Core/Localization/Texts.h"
#include "Engine/Log.h"
#include "Engine/SceneManager.h"
#include "Engine/SceneObject.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Text.h"
#include "Scripts/zenro/com/q5170/sdk/ZenroContext.h"
#include "Scripts/zenro/com/q5170/sdk/im/ZenroIM.h"
#include "Scripts/zenro/sample/im/InviteDialog.h"

#include <memory>

using com::q5170::sdk::im::ZenroIM;
using zenro::sample::Failure;

void IMDemo::Show(const std::string& text)
{
    // Without a status widget the text is dropped, so the callers need no check of their own.
    if (ShowText) ShowText->SetText(text);
}

void IMDemo::InitSDK()
{
    ZenroIM::initWithZenro(appId, com::q5170::sdk::ZenroContext::SCREEN_PORTRAIT,
                           std::make_shared<ZenroIMInitListenerProxy>(self));
}

void IMDemo::LoginIM() { ZenroIM::loginWithZenro(std::make_shared<ZenroIMLoginListener>(self)); }

void IMDemo::logoutIM() { ZenroIM::logoutWithZenro(std::make_shared<ZenroIMCallbackLogout>(self)); }

void IMDemo::SendInvite()
{
    // A missing input field counts as an empty one, so both end in the same hint and no request is
    // sent.
    const std::string invitee = input ? input->GetText() : std::string();
    if (invitee.empty())
    {
        Show(Core::Texts::Get("im.emptyUserId"));
        return;
    }
    // The key is resolved before sending, so the invitation carries the text found on this side
    // and not the key itself.
    ZenroIM::invite(invitee, Core::Texts::Get(INVITATION_DATA), std::make_shared<ZenroIMCallbackProxy>(self));
}

void IMDemo::OpenSearchUser() { Engine::SceneManager::LoadScene("IMSearchUserScene"); }
void IMDemo::OpenSearchFriend() { Engine::SceneManager::LoadScene("IMSearchFriendScene"); }
void IMDemo::OpenFriendList() { Engine::SceneManager::LoadScene("IMFriendListScene"); }
void IMDemo::OpenFriendApplicationList() { Engine::SceneManager::LoadScene("IMFriendApplicationListScene"); }

void IMDemo::Start()
{
    // Each start adds a listener with this screen's own reference; one added by a screen since
    // destroyed still gets calls but reads null and does nothing.
    ZenroIM::addZenroIMSignalingListener(std::make_shared<ZenroIMSignalingListenerProxy>(self));
    Engine::Log::Info("tavlo IMDemo Start");
    if (dialogObject) dialogObject->SetActive(false);
}

void IMDemo::Update()
{
    if (zenro::sample::BackKeyDown()) Engine::SceneManager::LoadScene("MainScene");
}

// The SDK keeps the signaling listener for good; from here on it hears nothing.
void IMDemo::OnDestroy() { self.Release(); }

// Opens the dialog for one invitation and ties its buttons to that invitation's id. A second
// invitation arriving while the dialog is open replaces the first, which can then no longer be
// answered from here.
void IMDemo::showDialog(const std::string& inviteID, const std::string& data)
{
    if (!dialogObject) return;
    dialogObject->SetActive(true);
    // Looked up again for each invitation; if the object has no InviteDialog it stays visible, but
    // without title, content or handlers being set.
    dialog = dialogObject->GetComponent<InviteDialog>();
    if (!dialog) return;
    dialog->setTitle(Core::Texts::Get("im.inviteTitle"));
    dialog->setContent(data);
    // Only the invitation on show is answered, whatever was shown before it.
    dialog->OnAgree.RemoveAll(this);
    // Without these removals the handlers would pile up: after invitations A and B, one press
    // would answer both.
    dialog->OnRefuse.RemoveAll(this);
    // The handlers capture a copy of the reference instead of this, and pass it to the listener
    // that reports how the answer went.
    Hub hub = self;
    dialog->OnAgree.Add(this, [inviteID, data, hub]
                        { ZenroIM::accept(inviteID, data, std::make_shared<ZenroIMCallbackProxy>(hub)); });
    dialog->OnRefuse.Add(this, [inviteID, data, hub]
                         { ZenroIM::reject(inviteID, data, std::make_shared<ZenroIMCallbackProxy>(hub)); });
}

void IMDemo::ZenroIMSignalingListenerProxy::OnReceiveNewInvitation(const std::string& inviteID,
                                                                   const std::string& inviter,
                                                                   const std::string& /*groupID*/,
                                                                   const std::vector<std::string>& /*inviteeList*/,
                                                                   const std::string& data)
{
    // The SDK can still call after the screen is destroyed, so the reference is checked before
    // anything is logged or shown.
    IMDemo* hub = demo.get();
    if (!hub) return;
    Engine::Log::Info("tavlo OnReceiveNewInvitation");
    Engine::Log::Info("tavlo inviteID = " + inviteID);
    Engine::Log::Info("tavlo inviter = " + inviter);
    Engine::Log::Info("tavlo data = " + data);
    hub->showDialog(inviteID, data);
}

void IMDemo::ZenroIMSignalingListenerProxy::OnInviteeAccepted(const std::string& /*inviteID*/,
                                                              const std::string& invitee,
                                                              const std::string& /*data*/)
{
    if (IMDemo* hub = demo.get()) hub->Show(Core::Texts::Format("im.inviteeAccepted", {invitee}));
}

void IMDemo::ZenroIMSignalingListenerProxy::OnInviteeRejected(const std::string& /*inviteID*/,
                                                              const std::string& invitee,
                                                              const std::string& /*data*/)
{
    if (IMDemo* hub = demo.get()) hub->Show(Core::Texts::Format("im.inviteeRejected", {invitee}));
}

void IMDemo::ZenroIMInitListenerProxy::OnSucceed()
{
    if (IMDemo* hub = demo.get()) hub->Show(Core::Texts::Get("im.initDone"));
}

void IMDemo::ZenroIMInitListenerProxy::OnFailed(int code, const std::string& message)
{
    // With code 7 and message "timeout", the text of im.initFailed gets "7" for {0} and "timeout"
    // for {1}.
    if (IMDemo* hub = demo.get()) hub->Show(Failure("im.initFailed", code, message));
}

void IMDemo::ZenroIMLoginListener::OnSuccess(const com::q5170::sdk::im::bean::ZenroIMUserInfo& user)
{
    // The id is read from the Java user only once the screen is known to exist.
    if (IMDemo* hub = demo.get()) hub->Show(Core::Texts::Format("im.loginDone", {user.GetUserId()}));
}

void IMDemo::ZenroIMLoginListener::OnError(int code, const std::string& message)
{
    if (IMDemo* hub = demo.get()) hub->Show(Failure("im.loginFailed", code, message));
}

void IMDemo::ZenroIMCallbackLogout::OnSuccess()
{
    if (IMDemo* hub = demo.get()) hub->Show(Core::Texts::Get("im.logoutDone"));
}

void IMDemo::ZenroIMCallbackLogout::OnError(int code, const std::string& message)
{
    if (IMDemo* hub = demo.get()) hub->Show(Failure("im.logoutFailed", code, message));
}

void IMDemo::ZenroIMCallbackProxy::OnSuccess()
{
    // Sending, accepting and rejecting all end here, so the status text cannot say which of them
    // succeeded.
    if (IMDemo* hub = demo.get()) hub->Show(Core::Texts::Get("im.callbackDone"));
}

void IMDemo::ZenroIMCallbackProxy::OnError(int code, const std::string& message)
{
    if (IMDemo* hub = demo.get()) hub->Show(Failure("im.callbackFailed", code, message));
}

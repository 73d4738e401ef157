/*
 * Fetches the user's friend applications, draws one row for each and ties the row's buttons to
 * accept, refuse and delete requests. Start asks for the list, the answer reaches a listener, and
 * the listener hands it to ShowData. A request that succeeds does not edit the rows: it calls
 * loadData again, so the list is rebuilt from a new answer. Listeners reach the screen through a
 * ScreenRef and do nothing when that yields null.
 */
#include "Scripts/zenro/sample/im/IMFriendApplicationList.h"

#include "Core/Localization/Texts.h"
#include "Engine/Log.h"
#include "Engine/SceneManager.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Scripts/zenro/com/q5170/sdk/im/ZenroIM.h"
#include "Scripts/zenro/sample/im/FriendRows.h"

#include <memory>

using com::q5170::sdk::im::ZenroIM;
using com::q5170::sdk::im::bean::ZenroIMFriendApplication;
using zenro::sample::Failure;

void IMFriendApplicationList::Log(const std::string& text)
{
    if (LogText) LogText->SetText(text);
}

void IMFriendApplicationList::loadData()
{
    // Nothing is returned here; the rows change only when the listener's OnSuccess runs. Until
    // then the old rows stay, and after an error they stay too, since OnError only logs.
    ZenroIM::getFriendApplicationList(std::make_shared<KorvelIMFriendApplicationResultListenerProxy>(self));
}

void IMFriendApplicationList::clearData()
{
    if (listObject) zenro::sample::ClearRows(*listObject);
}

void IMFriendApplicationList::ShowData(const std::vector<ZenroIMFriendApplication>& applications)
{
    Engine::Log::Info("tavlo value.Count = " + std::to_string(applications.size()));
    // Must come before the loop: row indices start again at 0, so a reload would otherwise put its
    // rows over the old ones. An empty answer leaves the list bare.
    clearData();
    if (!listObject) return;
    for (std::size_t i = 0; i < applications.size(); ++i)
    {
        const ZenroIMFriendApplication& application = applications[i];
        const zenro::sample::FriendRow row = zenro::sample::AddFriendRow(
            *listObject, listItemPrefab, static_cast<int>(i), 0.0f, application.GetNickName(), application.GetUserId());
        if (row.headerImage)
            LoadImage(*row.headerImage, zenro::sample::AvatarAddress(application.GetFaceUrl(), fallbackAvatarUrl));
        // The click handlers run long after this loop, so they capture copies. The reference
        // `application` names an element of the caller's vector, which need not exist by then.
        Screen screen = self;
        if (row.agreeButton)
            row.agreeButton->onClick.Add(this, [application, screen] {
                ZenroIM::acceptFriendApplication(
                    application, std::make_shared<KorvelIMFriendOperationResultListenerProxy>(screen, 1));
            });
        if (row.rejectButton)
            row.rejectButton->onClick.Add(this, [application, screen] {
                ZenroIM::refuseFriendApplication(
                    application, std::make_shared<KorvelIMFriendOperationResultListenerProxy>(screen, 2));
            });
        if (row.deleteButton)
            row.deleteButton->onClick.Add(this, [application, screen] {
                // Deleting has a listener of its own, which on success reloads the list without a
                // message.
                ZenroIM::deleteFriendApplication(application, std::make_shared<ZenroIMCallbackProxy>(screen));
            });
    }
    zenro::sample::SizeRows(*listObject, 0.0f, static_cast<int>(applications.size()));
}

void IMFriendApplicationList::LoadImage(Engine::UI::Image& image, const std::string& url)
{
    zenro::sample::AvatarLoader::Load(image, url);
}

void IMFriendApplicationList::Start() { loadData(); }

void IMFriendApplicationList::Update()
{
    if (zenro::sample::BackKeyDown()) Engine::SceneManager::LoadScene("IMScene");
}

// Requests may still be open at this point; their listeners hold references made from self and
// test them before touching the screen.
void IMFriendApplicationList::OnDestroy() { self.Release(); }

void IMFriendApplicationList::KorvelIMFriendApplicationResultListenerProxy::OnSuccess(
    const com::q5170::sdk::im::bean::ZenroIMFriendApplicationResult& result)
{
    IMFriendApplicationList* screen = demo.get();
    if (!screen) return;
    screen->Log(Core::Texts::Get("friends.loaded"));
    screen->ShowData(result.GetZenroIMFriendApplicationList());
}

void IMFriendApplicationList::KorvelIMFriendApplicationResultListenerProxy::OnError(int code,
                                                                                   const std::string& message)
{
    if (auto* screen = demo.get()) screen->Log(Failure("friends.loadFailed", code, message));
}

void IMFriendApplicationList::KorvelIMFriendOperationResultListenerProxy::OnSuccess(
    const com::q5170::sdk::im::bean::ZenroIMFriendOperationResult& /*result*/)
{
    IMFriendApplicationList* screen = demo.get();
    if (!screen) return;
    // Accepting and refusing share this listener and differ by the number given at the click, 1 or
    // 2. The message shows only until the reload succeeds, which writes its own text to the same
    // label.
    if (type == 1) screen->Log(Core::Texts::Get("friends.agreed"));
    if (type == 2) screen->Log(Core::Texts::Get("friends.rejected"));
    screen->loadData();
}

void IMFriendApplicationList::KorvelIMFriendOperationResultListenerProxy::OnError(int code,
                                                                                 const std::string& message)
{
    if (auto* screen = demo.get()) screen->Log(Failure("friends.operationFailed", code, message));
}

void IMFriendApplicationList::ZenroIMCallbackProxy::OnSuccess()
{
    if (auto* screen = demo.get()) screen->loadData();
}

void IMFriendApplicationList::ZenroIMCallbackProxy::OnError(int code, const std::string& message)
{
    if (auto* screen = demo.get()) screen->Log(Failure("friends.operationFailed", code, message));
}

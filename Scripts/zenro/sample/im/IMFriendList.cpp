/*
 * Shows the user's friends, one row each, with a button that removes the friend. Start requests
 * the list and the list listener passes the answer to ShowData, which replaces the rows. A removal
 * that succeeds requests the list anew instead of taking out the row, so what is shown comes from
 * the last list received.
 */
#include "Scripts/zenro/sample/im/IMFriendList.h"

#include "Core/Localization/Texts.h"
#include "Engine/SceneManager.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Scripts/zenro/com/q5170/sdk/im/ZenroIM.h"
#include "Scripts/zenro/sample/im/FriendRows.h"

#include <memory>

using com::q5170::sdk::im::ZenroIM;
using com::q5170::sdk::im::bean::ZenroIMFriendInfo;
using zenro::sample::Failure;

void IMFriendList::Log(const std::string& text)
{
    if (LogText) LogText->SetText(text);
}

void IMFriendList::loadData() { ZenroIM::getFriendList(std::make_shared<KorvelIMFriendListListenerProxy>(self)); }

void IMFriendList::clearData()
{
    if (listObject) zenro::sample::ClearRows(*listObject);
}

void IMFriendList::ShowData(const std::vector<ZenroIMFriendInfo>& friends)
{
    // Old rows go first because the new ones are numbered from 0 again and would cover them.
    clearData();
    if (!listObject) return;
    for (std::size_t i = 0; i < friends.size(); ++i)
    {
        const ZenroIMFriendInfo& info = friends[i];
        // Kept as a string of its own because the delete handler captures it; the handler then
        // needs nothing from the `friends` vector, which may be gone when the button is clicked.
        const std::string userId = info.GetUserId();
        const zenro::sample::FriendRow row = zenro::sample::AddFriendRow(
            *listObject, listItemPrefab, static_cast<int>(i), 0.0f, info.GetNickName(), userId);
        if (row.headerImage)
            LoadImage(*row.headerImage, zenro::sample::AvatarAddress(info.GetFaceUrl(), fallbackAvatarUrl));
        Screen screen = self;
        if (row.deleteButton)
            row.deleteButton->onClick.Add(this, [userId, screen] {
                // The request takes a list of ids, here of one, which is why its listener receives
                // a vector of results.
                ZenroIM::deleteFromFriendList({userId}, std::make_shared<KorvelIMFriendOperationResultListenerProxy>(screen));
            });
    }
    zenro::sample::SizeRows(*listObject, zenro::sample::ListWidth(*listObject), static_cast<int>(friends.size()));
}

void IMFriendList::LoadImage(Engine::UI::Image& image, const std::string& url)
{
    zenro::sample::AvatarLoader::Load(image, url);
}

void IMFriendList::Start() { loadData(); }

void IMFriendList::Update()
{
    if (zenro::sample::BackKeyDown()) Engine::SceneManager::LoadScene("IMScene");
}

// Answers that come later find their reference tested before use, so they can be dropped without a
// screen.
void IMFriendList::OnDestroy() { self.Release(); }

void IMFriendList::KorvelIMFriendListListenerProxy::OnSuccess(const std::vector<ZenroIMFriendInfo>& friends)
{
    IMFriendList* screen = demo.get();
    if (!screen) return;
    // The count is logged even for an empty list, with "0" as the argument.
    screen->Log(Core::Texts::Format("friends.listLoaded", {std::to_string(friends.size())}));
    screen->ShowData(friends);
}

void IMFriendList::KorvelIMFriendListListenerProxy::OnError(int code, const std::string& message)
{
    if (auto* screen = demo.get()) screen->Log(Failure("friends.loadFailed", code, message));
}

void IMFriendList::KorvelIMFriendOperationResultListenerProxy::OnSuccess(
    const std::vector<com::q5170::sdk::im::bean::ZenroIMFriendOperationResult>& /*results*/)
{
    IMFriendList* screen = demo.get();
    if (!screen) return;
    // Both this text and the count from the reload go to LogText, so this one is replaced once the
    // new list arrives. If the reload fails, the failure text replaces it instead.
    screen->Log(Core::Texts::Get("friends.deleted"));
    screen->loadData();
}

void IMFriendList::KorvelIMFriendOperationResultListenerProxy::OnError(int code, const std::string& message)
{
    if (auto* screen = demo.get()) screen->Log(Failure("friends.operationFailed", code, message));
}

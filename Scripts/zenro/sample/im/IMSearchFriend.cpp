/*
 * Searches friends by the keyword typed in and draws a row for each match. Nothing is requested
 * when the screen opens: DoSearchFriend starts each search, and its listener logs the number of
 * matches before handing them to ShowData. The rows carry no click handlers here.
 */
#include "Scripts/zenro/sample/im/IMSearchFriend.h"

#include "Core/Localization/Texts.h"
#include "Engine/SceneManager.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Text.h"
#include "Scripts/zenro/com/q5170/sdk/im/ZenroIM.h"
#include "Scripts/zenro/sample/im/FriendRows.h"

#include <memory>

using com::q5170::sdk::im::ZenroIM;
using com::q5170::sdk::im::bean::ZenroIMFriendInfo;
using zenro::sample::Failure;

void IMSearchFriend::Log(const std::string& text)
{
    if (LogText) LogText->SetText(text);
}

void IMSearchFriend::DoSearchFriend()
{
    // A missing input field counts as an empty keyword, so it ends in the same message and no
    // request is sent.
    const std::string keyword = KeywordInput ? KeywordInput->GetText() : std::string();
    if (keyword.empty())
    {
        Log(Core::Texts::Get("friends.emptyKeyword"));
        return;
    }
    ZenroIM::searchFriends(keyword, std::make_shared<KorvelIMFriendListListenerProxy>(self));
}

void IMSearchFriend::ShowData(const std::vector<ZenroIMFriendInfo>& friends)
{
    if (!listObject) return;
    // Measured once, before rows are added, and used for the rows and for the final sizing, so
    // both work from the same width.
    const float width = zenro::sample::ListWidth(*listObject);
    for (std::size_t i = 0; i < friends.size(); ++i)
    {
        const ZenroIMFriendInfo& info = friends[i];
        const zenro::sample::FriendRow row = zenro::sample::AddFriendRow(
            *listObject, listItemPrefab, static_cast<int>(i), width, info.GetNickName(), info.GetUserId());
        if (row.headerImage)
            LoadImage(*row.headerImage, zenro::sample::AvatarAddress(info.GetFaceUrl(), fallbackAvatarUrl));
    }
    zenro::sample::SizeRows(*listObject, width, static_cast<int>(friends.size()));
}

void IMSearchFriend::LoadImage(Engine::UI::Image& image, const std::string& url)
{
    zenro::sample::AvatarLoader::Load(image, url);
}

void IMSearchFriend::Update()
{
    if (zenro::sample::BackKeyDown()) Engine::SceneManager::LoadScene("IMScene");
}

void IMSearchFriend::OnDestroy() { self.Release(); }

void IMSearchFriend::KorvelIMFriendListListenerProxy::OnSuccess(const std::vector<ZenroIMFriendInfo>& friends)
{
    // The answer comes after DoSearchFriend has returned, so the screen is looked up again here;
    // on null the matches are dropped.
    IMSearchFriend* screen = demo.get();
    if (!screen) return;
    // A search without matches is a success too: it logs "0", and ShowData then adds no rows.
    screen->Log(Core::Texts::Format("friends.searchDone", {std::to_string(friends.size())}));
    screen->ShowData(friends);
}

void IMSearchFriend::KorvelIMFriendListListenerProxy::OnError(int code, const std::string& message)
{
    if (auto* screen = demo.get()) screen->Log(Failure("friends.searchFailed", code, message));
}

/*
 * Looks up one user by id, shows the name, id and picture, and can send that user a friend
 * request. The two steps are joined by rightUserId: the lookup's listener sets it on success and
 * DoAddFriend reads it. A lookup must therefore have succeeded before a friend can be added.
 */
#include "Scripts/zenro/sample/im/IMSearchUser.h"

#include "Core/Localization/Texts.h"
#include "Engine/SceneManager.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Text.h"
#include "Scripts/zenro/com/q5170/sdk/im/ZenroIM.h"
#include "Scripts/zenro/sample/im/FriendRows.h"

#include <memory>

using com::q5170::sdk::im::ZenroIM;
using zenro::sample::Failure;

void IMSearchUser::Log(const std::string& text)
{
    if (LogText) LogText->SetText(text);
}

void IMSearchUser::DoSearchUser()
{
    const std::string id = UserIdInput ? UserIdInput->GetText() : std::string();
    if (id.empty())
    {
        Log(Core::Texts::Get("im.emptyUserId"));
        return;
    }
    ZenroIM::getUserInfo(id, std::make_shared<ZenroIMUserListenerProxy>(self));
}

void IMSearchUser::DoAddFriend()
{
    // The id tested is the one found, not the one typed, so typing an id without searching for it
    // still ends here.
    if (rightUserId.empty())
    {
        Log(Core::Texts::Get("users.invalidId"));
        return;
    }
    // ADD_WORDING is a text key, not the greeting itself; it is looked up at each request.
    ZenroIM::addFriend(rightUserId, Core::Texts::Get(ADD_WORDING), std::make_shared<ZenroIMFriendOperationListenerProxy>(self));
}

void IMSearchUser::LoadImage(const std::string& url)
{
    if (HeaderImage) zenro::sample::AvatarLoader::Load(*HeaderImage, url);
}

void IMSearchUser::Update()
{
    if (zenro::sample::BackKeyDown()) Engine::SceneManager::LoadScene("IMScene");
}

void IMSearchUser::OnDestroy() { self.Release(); }

void IMSearchUser::ZenroIMUserListenerProxy::OnSuccess(const com::q5170::sdk::im::bean::ZenroIMUserInfo& user)
{
    IMSearchUser* screen = demo.get();
    if (!screen) return;
    const std::string id = user.GetUserId();
    // Each label is tested on its own, so a missing one does not keep the id from being remembered
    // below.
    if (screen->NickText) screen->NickText->SetText(user.GetNickName());
    if (screen->UserIdText) screen->UserIdText->SetText(Core::Texts::Format("platform.userId", {id}));
    screen->LoadImage(zenro::sample::AvatarAddress(user.GetFaceUrl(), screen->fallbackAvatarUrl));
    // Set only on success. A later lookup that fails leaves the id and the labels as they were, so
    // the user on show is still the one a request goes to.
    screen->rightUserId = id;
}

void IMSearchUser::ZenroIMUserListenerProxy::OnError(int code, const std::string& message)
{
    if (auto* screen = demo.get()) screen->Log(Failure("friends.searchFailed", code, message));
}

void IMSearchUser::ZenroIMFriendOperationListenerProxy::OnSuccess(
    const com::q5170::sdk::im::bean::ZenroIMFriendOperationResult& /*result*/)
{
    if (auto* screen = demo.get()) screen->Log(Core::Texts::Get("users.added"));
}

void IMSearchUser::ZenroIMFriendOperationListenerProxy::OnError(int code, const std::string& message)
{
    if (auto* screen = demo.get()) screen->Log(Failure("users.addFailed", code, message));
}

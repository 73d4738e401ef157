/*
 * Builds, clears and sizes lists of user rows, and fetches the pictures shown in them.
 * AddFriendRow instantiates the template, looks up its widgets by child name and fills in those it
 * finds, returning them so that the caller can wire up the buttons and picture. Rows are placed by
 * index alone, so the container's height has to be set separately with SizeRows. AvatarLoader runs
 * each download as a sequence on the image's own object.
 */
#include "Scripts/zenro/sample/im/FriendRows.h"

#include "Core/Localization/Texts.h"
#include "Engine/Log.h"
#include "Engine/ObjectTemplate.h"
#include "Engine/Render/Texture.h"
#include "Engine/Scene.h"
#include "Engine/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/Web/WebRequest.h"

#include <memory>

namespace zenro::sample
{
namespace
{
// Gives null both when the child is missing and when it lacks the component, so callers need only
// one check.
template <class Widget> Widget* Child(Engine::SceneObject& row, const char* name)
{
    Engine::SceneObject* child = row.Find(name);
    return child ? child->GetComponent<Widget>() : nullptr;
}

// A widget as the "tavlo" lines name it: its object's name, nothing when it is missing.
template <class Widget> std::string Named(const Widget* widget)
{
    return widget ? widget->Object().Name() : std::string();
}
} // namespace

std::string AvatarAddress(const std::string& faceUrl, const std::string& fallback)
{
    return faceUrl.empty() ? fallback : faceUrl;
}

FriendRow AddFriendRow(Engine::SceneObject& list, const Engine::ObjectTemplate& prefab, int index, float x,
                       const std::string& nickName, const std::string& userId)
{
    FriendRow row;
    row.object = &Engine::Instantiate(prefab, &list);
    Engine::Log::Info("tavlo listItem = " + row.object->Name());
    row.nickText = Child<Engine::UI::Text>(*row.object, "NickText");
    row.userIdText = Child<Engine::UI::Text>(*row.object, "UserIdText");
    row.headerImage = Child<Engine::UI::Image>(*row.object, "HeaderImage");
    row.agreeButton = Child<Engine::UI::Button>(*row.object, "AgreeButton");
    row.rejectButton = Child<Engine::UI::Button>(*row.object, "RejectButton");
    row.deleteButton = Child<Engine::UI::Button>(*row.object, "DeleteButton");
    Engine::Log::Info("tavlo NickText = " + Named(row.nickText));
    Engine::Log::Info("tavlo UserIdText = " + Named(row.userIdText));
    Engine::Log::Info("tavlo HeaderImage = " + Named(row.headerImage));
    Engine::Log::Info("tavlo info = " + userId);
    if (row.nickText) row.nickText->SetText(nickName);
    if (row.userIdText) row.userIdText->SetText(Core::Texts::Format("platform.userId", {userId}));
    // Row 0 sits at y 0 and row 2 at -360, so indexes start at 0 and run without gaps.
    Engine::UI::RectTransform::Ensure(*row.object).SetAnchoredPosition({x, -ROW_PITCH * static_cast<float>(index)});
    return row;
}

void ClearRows(Engine::SceneObject& list)
{
    for (Engine::SceneObject* row : list.Children())
        Engine::Destroy(*row);
}

void SizeRows(Engine::SceneObject& list, float width, int rows)
{
    // Three rows give a height of 540, which leaves a full pitch below the last row's position at
    // -360.
    Engine::UI::RectTransform::Ensure(list).SetSizeDelta({width, ROW_PITCH * static_cast<float>(rows)});
}

float ListWidth(Engine::SceneObject& list) { return Engine::UI::RectTransform::Ensure(list).SizeDelta().x; }

void AvatarLoader::Load(Engine::UI::Image& image, const std::string& url)
{
    // One loader is reused per image object; stopping its running download first keeps an earlier,
    // slower picture from replacing the one asked for last.
    AvatarLoader* loader = image.Object().GetComponent<AvatarLoader>();
    if (!loader) loader = &image.Object().AddComponent<AvatarLoader>();
    loader->StopAllSequences();
    loader->StartSequence(loader->Download(url));
}

// The address is taken by value because the sequence goes on after Load has returned, when the
// caller's string may be gone.
Engine::Sequence AvatarLoader::Download(std::string url)
{
    const std::unique_ptr<Engine::WebRequest> request = Engine::WebRequest::GetPicture(url);
    co_await *request;
    if (!request->Succeeded()) co_return;
    // The image is looked up after the wait, so no widget pointer is held while the download runs.
    auto* image = Object().GetComponent<Engine::UI::Image>();
    if (!image) co_return;
    image->SetSprite(std::make_shared<const Engine::Sprite>(Engine::Sprite{url, request->Picture()}));
}

} // namespace zenro::sample

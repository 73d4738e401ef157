#pragma once

#include "Engine/Behaviour.h"

#include <string>

namespace Engine
{
class ObjectTemplate;
class SceneObject;
namespace UI
{
class Button;
class Image;
class Text;
} // namespace UI
} // namespace Engine

// Rows of users under a list container, as the friend screens show them.
namespace zenro::sample
{

// Row i sits 180 units below row i - 1; the container is as tall as its rows.
inline constexpr float ROW_PITCH = 180.0f;

// The user's face picture address, or the fallback when the user has none.
std::string AvatarAddress(const std::string& faceUrl, const std::string& fallback);

// One row's widgets, each null when the template has no child of that name.
struct FriendRow
{
    Engine::SceneObject* object = nullptr;
    Engine::UI::Text* nickText = nullptr;
    Engine::UI::Text* userIdText = nullptr;
    Engine::UI::Image* headerImage = nullptr;
    Engine::UI::Button* agreeButton = nullptr;
    Engine::UI::Button* rejectButton = nullptr;
    Engine::UI::Button* deleteButton = nullptr;
};

// A new row from `prefab` under `list`, filled with the user's nickname and id and placed at
// (x, -180 i), with the "tavlo" lines the screens write for each row.
FriendRow AddFriendRow(Engine::SceneObject& list, const Engine::ObjectTemplate& prefab, int index, float x,
                       const std::string& nickName, const std::string& userId);
// Destroys every row of the container.
void ClearRows(Engine::SceneObject& list);
// The container's size: `width`, and 180 units a row.
void SizeRows(Engine::SceneObject& list, float width, int rows);
float ListWidth(Engine::SceneObject& list);

// Downloads one picture into the image on its object; a failed download leaves the image as it
// was. It lives on the image's object, so a row destroyed mid-download stops it.
class AvatarLoader : public Engine::Behaviour
{
public:
    static void Load(Engine::UI::Image& image, const std::string& url);

private:
    Engine::Sequence Download(std::string url);
};

} // namespace zenro::sample

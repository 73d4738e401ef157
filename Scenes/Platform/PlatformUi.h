#pragma once

#include "Engine/Color.h"
#include "Engine/Event.h"
#include "Scenes/GameUi.h"

#include <string>

namespace Engine
{
class ObjectTemplate;
namespace UI
{
class InputField;
class Text;
} // namespace UI
} // namespace Engine

// The look the platform screens share: a canvas on a dark backdrop, a title bar with a back
// button, status lines, text fields, lists of users.
namespace Scenes::PlatformUi
{

inline constexpr Engine::Color BACKDROP = Engine::Color::Hex(0x2B2D42);
inline constexpr Engine::Color FIELD = Engine::Color::Hex(0xFFFFFF);
inline constexpr const char* AVATAR_SPRITE = "AvatarDefault";

// The canvas of a screen, its title and a back button that does what the back key does (no
// back button when `back` is empty: the screen's own back key quits).
Engine::SceneObject& Screen(Engine::Scene& scene, const std::string& title, const std::string& back);

// A line of text a screen writes its results into.
Engine::UI::Text& StatusLine(Engine::Scene& scene, Engine::SceneObject& parent, Ui::Place place);
// A one-line text field with a grey hint while empty.
Engine::UI::InputField& TextField(Engine::Scene& scene, Engine::SceneObject& parent, const std::string& name,
                                  Ui::Place place, const std::string& hint);
// A rounded button that runs `action`.
Engine::UI::Button& ActionButton(Engine::Scene& scene, Engine::SceneObject& parent, const std::string& name,
                                 Ui::Place place, Engine::Color color, const std::string& caption,
                                 std::function<void()> action);

// A scrolling list under `parent`; returns the container its rows go into.
Engine::SceneObject& UserList(Engine::Scene& scene, Engine::SceneObject& parent, Ui::Place place);
// A user row: "HeaderImage", "NickText", "UserIdText", and buttons named in `buttons`
// ("AgreeButton", "RejectButton", "DeleteButton").
Engine::ObjectTemplate UserRow(const std::vector<std::string>& buttons);

// A head-and-shoulders picture for users whose own has not arrived.
void RegisterAvatarSprite();

} // namespace Scenes::PlatformUi

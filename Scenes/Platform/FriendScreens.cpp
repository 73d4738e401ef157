/*
 * Lays out four screens for finding and managing friends, each with its logic in one component on
 * the canvas. Three of them show lists and share ListScreen, which adds the component and connects
 * the status line, list, row template and fallback picture; they differ in list area and row
 * buttons. The user search shows a single result, so it connects its fields by hand. Buttons call
 * straight into the component, which works through the pointers set here.
 */
#include "Engine/Scene.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Scenes/Palette.h"
#include "Scenes/Platform/PlatformScreens.h"
#include "Scenes/Platform/PlatformUi.h"
#include "Scripts/zenro/sample/im/IMFriendApplicationList.h"
#include "Scripts/zenro/sample/im/IMFriendList.h"
#include "Scripts/zenro/sample/im/IMSearchFriend.h"
#include "Scripts/zenro/sample/im/IMSearchUser.h"

namespace Scenes
{
using namespace Palette;
using PlatformUi::ActionButton;

namespace
{
constexpr Ui::Place LOG_LINE{{0.5f, 1.0f}, {0.0f, -225.0f}, {1000.0f, 110.0f}};
// Below the log line, or below a search field when the screen has one.
constexpr Ui::Place LIST{{0.5f, 1.0f}, {0.0f, -365.0f}, {1000.0f, 1480.0f}};
// Starts 155 units lower than LIST and is 180 shorter, which makes room for the search row between
// the log line and the list.
constexpr Ui::Place LIST_UNDER_SEARCH{{0.5f, 1.0f}, {0.0f, -520.0f}, {1000.0f, 1300.0f}};
// Field and button share one row: the field spans -500 to 160 from the centre and the button 190
// to 490, leaving a gap of 30.
constexpr Ui::Place SEARCH_FIELD{{0.5f, 1.0f}, {-170.0f, -370.0f}, {660.0f, 130.0f}};
constexpr Ui::Place SEARCH_BUTTON{{0.5f, 1.0f}, {340.0f, -370.0f}, {300.0f, 130.0f}};

// Works for a component type that has LogText, listObject, listItemPrefab and fallbackAvatarUrl; a
// missing member fails at compile time. The strings in `buttons` choose the buttons of a row, and
// an empty list asks for none, as the friend search does.
template <class Screen> Screen& ListScreen(Engine::Scene& scene, Engine::SceneObject& canvas,
                                          const PlatformSceneSettings& settings, Ui::Place list,
                                          const std::vector<std::string>& buttons)
{
    auto& screen = canvas.AddComponent<Screen>();
    screen.LogText = &PlatformUi::StatusLine(scene, canvas, LOG_LINE);
    screen.listObject = &PlatformUi::UserList(scene, canvas, list);
    screen.listItemPrefab = PlatformUi::UserRow(buttons);
    screen.fallbackAvatarUrl = settings.fallbackAvatarUrl;
    return screen;
}
} // namespace

void BuildFriendApplicationListScene(Engine::Scene& scene, const PlatformSceneSettings& settings)
{
    Engine::SceneObject& canvas = PlatformUi::Screen(scene, "friends.applications", "IMScene");
    ListScreen<IMFriendApplicationList>(scene, canvas, settings, LIST, {"AgreeButton", "RejectButton", "DeleteButton"});
}

void BuildFriendListScene(Engine::Scene& scene, const PlatformSceneSettings& settings)
{
    Engine::SceneObject& canvas = PlatformUi::Screen(scene, "friends.list", "IMScene");
    ListScreen<IMFriendList>(scene, canvas, settings, LIST, {"DeleteButton"});
}

void BuildSearchFriendScene(Engine::Scene& scene, const PlatformSceneSettings& settings)
{
    Engine::SceneObject& canvas = PlatformUi::Screen(scene, "friends.search", "IMScene");
    auto& screen = ListScreen<IMSearchFriend>(scene, canvas, settings, LIST_UNDER_SEARCH, {});
    screen.KeywordInput = &PlatformUi::TextField(scene, canvas, "KeywordInput", SEARCH_FIELD, "friends.keywordHint");
    // The component belongs to the canvas, so the captured reference outlives this function.
    ActionButton(scene, canvas, "SearchButton", SEARCH_BUTTON, GREEN, "friends.searchButton", [&screen] { screen.DoSearchFriend(); });
}

void BuildSearchUserScene(Engine::Scene& scene, const PlatformSceneSettings& settings)
{
    Engine::SceneObject& canvas = PlatformUi::Screen(scene, "users.search", "IMScene");
    auto& screen = canvas.AddComponent<IMSearchUser>();
    screen.fallbackAvatarUrl = settings.fallbackAvatarUrl;
    screen.LogText = &PlatformUi::StatusLine(scene, canvas, LOG_LINE);
    screen.UserIdInput = &PlatformUi::TextField(scene, canvas, "UserIdInput", SEARCH_FIELD, "users.idHint");
    ActionButton(scene, canvas, "SearchButton", SEARCH_BUTTON, GREEN, "friends.searchButton", [&screen] { screen.DoSearchUser(); });

    // The user found, as one row of the lists shows a user.
    Engine::SceneObject& card = Ui::Rect(scene, "UserCard", canvas, {{0.5f, 1.0f}, {0.0f, -560.0f}, {1000.0f, 300.0f}});
    Ui::Panel(card, CARD, 40.0f).SetRaycastTarget(false);
    Engine::SceneObject& header = Ui::Rect(scene, "HeaderImage", card, {{0.0f, 0.5f}, {40.0f, 0.0f}, {200.0f, 200.0f}});
    // A radius of 100 is half the 200-unit side, which rounds the square into a circle.
    screen.HeaderImage = &Ui::Panel(header, Engine::Color::White(), 100.0f);
    screen.HeaderImage->SetRaycastTarget(false);
    screen.HeaderImage->SetSprite(Engine::SpriteRegistry::Find(PlatformUi::AVATAR_SPRITE));
    // Returns a pointer so the screen can keep the label and change it later. Texts start at 280,
    // which is the picture's 40 + 200 plus a 40 gap, and end at 980, inside the 1000-unit card.
    auto text = [&](const char* name, glm::vec2 at, int size, Engine::Color color, const char* shown)
    {
        Engine::SceneObject& object = Ui::Rect(scene, name, card, {{0.0f, 0.5f}, at, {700.0f, 90.0f}});
        auto& label = Ui::Localized(object.AddComponent<Engine::UI::Text>(shown, size, color));
        label.SetAlignment(Engine::UI::TextAnchor::MiddleLeft);
        label.SetRaycastTarget(false);
        return &label;
    };
    // Shown until the screen writes a nickname here, so before the first search the card already
    // reads as having no user.
    screen.NickText = text("NickText", {280.0f, 45.0f}, 60, INK, "users.notFound");
    screen.UserIdText = text("UserIdText", {280.0f, -50.0f}, 44, Engine::Color::Hex(0x8A869C), "ID:");
    ActionButton(scene, canvas, "AddFriendButton", {{0.5f, 1.0f}, {0.0f, -960.0f}, {520.0f, 150.0f}}, ORANGE,
                 "users.add", [&screen] { screen.DoAddFriend(); });
}

} // namespace Scenes

/*
 * Lays out the messaging hub: account buttons, an invite row, buttons to the friend screens and an
 * invitation dialog on top. The IMDemo component on the canvas does the work; the buttons call its
 * methods, and it reads and writes through the text, input and dialog pointers set here. Two local
 * tables pair each button with a member function, so adding a button there means adding an entry.
 */
#include "Engine/Scene.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Scenes/Palette.h"
#include "Scenes/Platform/PlatformScreens.h"
#include "Scenes/Platform/PlatformUi.h"
#include "Scripts/zenro/sample/im/IMDemo.h"
#include "Scripts/zenro/sample/im/InviteDialog.h"

namespace Scenes
{
using Engine::Color;
using namespace Palette;
using PlatformUi::ActionButton;

namespace
{
Engine::UI::Text& DialogText(Engine::Scene& scene, Engine::SceneObject& dialog, const char* name, Ui::Place place,
                             int size)
{
    Engine::SceneObject& object = Ui::Rect(scene, name, dialog, place);
    auto& text = object.AddComponent<Engine::UI::Text>("", size, INK);
    text.SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    text.SetRaycastTarget(false);
    return text;
}

// Over the whole hub, so nothing under it takes a press while it asks.
Engine::SceneObject& BuildDialog(Engine::Scene& scene, Engine::SceneObject& canvas)
{
    Engine::SceneObject& dialog = Ui::Stretch(scene, "InviteDialog", canvas);
    Ui::Panel(dialog, SHADE, 0.0f);
    Engine::SceneObject& card = Ui::Rect(scene, "Card", dialog, {{0.5f, 0.5f}, {}, {860.0f, 620.0f}});
    Ui::Panel(card, CARD, 48.0f).SetRaycastTarget(false);
    // Texts and buttons hang directly on the dialog, not on the card. InviteDialog is given no
    // pointers to them here, so their names and place in the tree are what is left to find them
    // by; change either with care.
    DialogText(scene, dialog, "InviteTitleText", {{0.5f, 0.5f}, {0.0f, 200.0f}, {780.0f, 110.0f}}, 64);
    DialogText(scene, dialog, "InviteContentText", {{0.5f, 0.5f}, {0.0f, 40.0f}, {780.0f, 160.0f}}, 52);
    Ui::Button(scene, "AgreeButton", dialog, {{0.5f, 0.5f}, {-190.0f, -190.0f}, {320.0f, 130.0f}}, GREEN, "platform.agree", 52);
    Ui::Button(scene, "RefuseButton", dialog, {{0.5f, 0.5f}, {190.0f, -190.0f}, {320.0f, 130.0f}}, ORANGE, "platform.reject", 52);
    // Added last, when the texts and buttons it works with already exist.
    dialog.AddComponent<InviteDialog>();
    return dialog;
}
} // namespace

void BuildIMScene(Engine::Scene& scene, const PlatformSceneSettings& settings)
{
    Engine::SceneObject& canvas = PlatformUi::Screen(scene, "im.title", "MainScene");
    auto& hub = canvas.AddComponent<IMDemo>();
    hub.appId = settings.imAppId;
    hub.ShowText = &PlatformUi::StatusLine(scene, canvas, {{0.5f, 1.0f}, {0.0f, -250.0f}, {1000.0f, 110.0f}});

    const struct
    {
        const char* name;
        const char* caption;
        void (IMDemo::*action)();
    } account[] = {{"InitButton", "im.init", &IMDemo::InitSDK},
                   {"LoginButton", "im.login", &IMDemo::LoginIM},
                   {"LogoutButton", "im.logout", &IMDemo::logoutIM}};
    // The three buttons are centred at -340, 0 and 340; at 300 wide they leave gaps of 40.
    float x = -340.0f;
    for (const auto& entry : account)
    {
        // The member pointer is copied into the lambda because the table is a local and is gone by
        // the time a press arrives. The hub is captured by reference, as it stays on the canvas.
        ActionButton(scene, canvas, entry.name, {{0.5f, 1.0f}, {x, -420.0f}, {300.0f, 130.0f}}, BLUE, entry.caption,
                     [&hub, action = entry.action] { (hub.*action)(); });
        x += 340.0f;
    }

    hub.input = &PlatformUi::TextField(scene, canvas, "InviteeInput", {{0.5f, 1.0f}, {-170.0f, -600.0f}, {660.0f, 130.0f}},
                                       "im.inviteeHint");
    ActionButton(scene, canvas, "InviteButton", {{0.5f, 1.0f}, {340.0f, -600.0f}, {300.0f, 130.0f}}, GREEN, "im.invite",
                 [&hub] { hub.SendInvite(); });

    const struct
    {
        const char* name;
        const char* caption;
        void (IMDemo::*action)();
        // Two columns, two rows: centres 500 apart with 460-wide buttons leave 40 between columns,
        // and rows 180 apart with 150-high buttons leave 30.
        glm::vec2 at;
    } screens[] = {{"SearchUserButton", "users.search", &IMDemo::OpenSearchUser, {-250.0f, -800.0f}},
                   {"SearchFriendButton", "friends.search", &IMDemo::OpenSearchFriend, {250.0f, -800.0f}},
                   {"FriendListButton", "friends.list", &IMDemo::OpenFriendList, {-250.0f, -980.0f}},
                   {"ApplicationsButton", "friends.applications", &IMDemo::OpenFriendApplicationList, {250.0f, -980.0f}}};
    for (const auto& entry : screens)
        ActionButton(scene, canvas, entry.name, {{0.5f, 1.0f}, entry.at, {460.0f, 150.0f}}, ORANGE, entry.caption,
                     [&hub, action = entry.action] { (hub.*action)(); });

    // Built after the rest of the hub, so that it comes later on the canvas and lies over the
    // other controls.
    hub.dialogObject = &BuildDialog(scene, canvas);
}

} // namespace Scenes

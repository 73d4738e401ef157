/*
 * Builds the sign-in screen, the platform menu and two notice screens from the shared platform
 * widgets. The sign-in screen puts SingleDemo on its canvas and lets SignedInName read its failure
 * text, together with the stored user name, on each update. The menu hands most of its buttons to
 * KorvelDemo and loads the game scene itself. Components reach their widgets through plain
 * pointers that the builder fills in, so the wiring must be complete before the first update.
 */
#include "Core/Localization/Texts.h"
#include "Engine/Behaviour.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Scenes/Palette.h"
#include "Scenes/Platform/PlatformScreens.h"
#include "Scenes/Platform/PlatformUi.h"
#include "Scripts/MyLodataData.h"
#include "Scripts/zenro/sample/SampleScreen.h"
#include "Scripts/zenro/sample/Single/SingleDemo.h"
#include "Scripts/zenro/sample/im/KorvelDemo.h"

namespace Scenes
{
using Engine::Color;
using namespace Palette;
using PlatformUi::ActionButton;

namespace
{
// Greets the player by the name the sign-in gave (or the one stored), says the sign-in is still
// under way, or why the platform refused it.
class SignedInName : public Engine::Behaviour
{
public:
    // All three pointers are used without a null check; BuildSingleScene sets them.
    Engine::UI::Text* text = nullptr;
    Engine::UI::Text* failureText = nullptr;
    const SingleDemo* demo = nullptr;

    // A known name wins over everything, then the waiting text shows as long as no failure is
    // reported. With a failure and no name the greeting line is empty and only the reason is seen;
    // with both, the greeting and the reason appear together.
    void Update() override
    {
        std::string shown;
        if (!MyLodataData::userName.empty())
            shown = Core::Texts::Format("signin.hello", {MyLodataData::userName});
        else if (demo->failure.empty())
            shown = Core::Texts::Get("signin.waiting");
        // Written only when the words differ, since this runs every frame.
        if (text->GetText() != shown) text->SetText(shown);
        if (failureText->GetText() != demo->failure) failureText->SetText(demo->failure);
    }
};

// The back key of a screen of our own: back to the platform menu.
class BackToMenu : public Engine::Behaviour
{
public:
    void Update() override
    {
        if (zenro::sample::BackKeyDown()) Engine::SceneManager::LoadScene("MainScene");
    }
};

Engine::SceneObject& Card(Engine::Scene& scene, Engine::SceneObject& canvas, Ui::Place place)
{
    Engine::SceneObject& card = Ui::Rect(scene, "Card", canvas, place);
    Ui::Panel(card, CARD, 48.0f).SetRaycastTarget(false);
    return card;
}

// The text is a key for Ui::Localized. An empty one makes a label that SignedInName fills later.
Engine::UI::Text& CardText(Engine::Scene& scene, Engine::SceneObject& card, const std::string& text, int size,
                           Ui::Place place, Color color = INK)
{
    Engine::SceneObject& object = Ui::Rect(scene, "Text", card, place);
    auto& label = Ui::Localized(object.AddComponent<Engine::UI::Text>(text, size, color));
    label.SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    label.SetRaycastTarget(false);
    return label;
}

// A screen that only explains itself, with the way back to the menu.
void BuildNoticeScreen(Engine::Scene& scene, const std::string& title, const std::string& line1,
                       const std::string& line2)
{
    Engine::SceneObject& canvas = PlatformUi::Screen(scene, title, "MainScene");
    Engine::SceneObject& card = Card(scene, canvas, {{0.5f, 0.5f}, {0.0f, 200.0f}, {900.0f, 480.0f}});
    CardText(scene, card, line1, 56, {{0.5f, 0.5f}, {0.0f, 80.0f}, {820.0f, 120.0f}});
    CardText(scene, card, line2, 42, {{0.5f, 0.5f}, {0.0f, -70.0f}, {820.0f, 200.0f}}, Color::Hex(0x6B6780));
    // The title bar's button and the back key then lead to the same scene.
    canvas.AddComponent<BackToMenu>();
}
} // namespace

void BuildSingleScene(Engine::Scene& scene, const PlatformSceneSettings& settings)
{
    Engine::SceneObject& canvas = PlatformUi::Screen(scene, "signin.title", "");
    // Centred at 280 and 520 high, the card ends at 20, which leaves 110 units above the enter
    // button, whose top is at -90.
    Engine::SceneObject& card = Card(scene, canvas, {{0.5f, 0.5f}, {0.0f, 280.0f}, {900.0f, 520.0f}});
    CardText(scene, card, "signin.gameName", 96, {{0.5f, 0.5f}, {0.0f, 120.0f}, {820.0f, 150.0f}}, ORANGE).SetShadow(true);
    CardText(scene, card, "start.hint", 46, {{0.5f, 0.5f}, {0.0f, 10.0f}, {820.0f, 80.0f}},
             Color::Hex(0x6B6780));
    auto& name = canvas.AddComponent<SignedInName>();
    name.text = &CardText(scene, card, "", 50, {{0.5f, 0.5f}, {0.0f, -130.0f}, {820.0f, 90.0f}});

    auto& demo = canvas.AddComponent<SingleDemo>();
    demo.gameId = settings.fcmGameId;
    // SignedInName was added first and reads this on each update, so the link has to be made here,
    // while the scene is still being built.
    name.demo = &demo;
    name.failureText = &CardText(scene, card, "", 34, {{0.5f, 0.5f}, {0.0f, -205.0f}, {820.0f, 90.0f}},
                                 Color::Hex(0xD9534F));
    demo.exGo = &ActionButton(scene, canvas, "exGo", {{0.5f, 0.5f}, {0.0f, -180.0f}, {620.0f, 180.0f}}, GREEN,
                              "signin.enter", [] { Engine::SceneManager::LoadScene("GameScene"); })
                     .Object();
    // Hidden from the start, so this button cannot lead into the game until the object is made
    // active; demo.exGo is the handle for that. The menu button below stays usable meanwhile.
    demo.exGo->SetActive(false);
    ActionButton(scene, canvas, "MenuButton", {{0.5f, 0.0f}, {0.0f, 300.0f}, {420.0f, 120.0f}}, INK, "menu.title",
                 [] { Engine::SceneManager::LoadScene("MainScene"); });
}

// The settings go unused, but the parameter must stay: RegisterPlatformScenes takes all its
// builders through one function pointer type.
void BuildMainScene(Engine::Scene& scene, const PlatformSceneSettings& /*settings*/)
{
    Engine::SceneObject& canvas = PlatformUi::Screen(scene, "menu.title", "");
    auto& menu = canvas.AddComponent<KorvelDemo>();
    struct Entry
    {
        const char* name;
        const char* caption;
        Color color;
        std::function<void()> open;
    };
    // The handlers refer to the KorvelDemo component itself, which sits on the same canvas as the
    // buttons, so they remain valid after this function returns. The array does not outlive it,
    // but ActionButton takes the action by value and each button keeps its own.
    const Entry entries[] = {
        {"IMButton", "im.title", BLUE, [&menu] { menu.OpenIMScene(); }},
        {"SingleButton", "menu.single", GREEN, [&menu] { menu.OpenSingleScene(); }},
        {"LoginButton", "menu.login", ORANGE, [&menu] { menu.OpenLoginScene(); }},
        {"ArchivesButton", "menu.archives", ORANGE, [&menu] { menu.OpenArchivesScene(); }},
        {"GameButton", "menu.game", INK, [] { Engine::SceneManager::LoadScene("GameScene"); }},
    };
    // The five buttons land at 480, 280, 80, -120 and -320. Each is 150 high, so a step of 200
    // leaves 50 between them.
    float y = 480.0f;
    for (const Entry& entry : entries)
    {
        ActionButton(scene, canvas, entry.name, {{0.5f, 0.5f}, {0.0f, y}, {700.0f, 150.0f}}, entry.color,
                     entry.caption, entry.open);
        y -= 200.0f;
    }
}

// Performs no login: the arguments are text keys for the title and the two lines of the card.
void BuildLoginScene(Engine::Scene& scene, const PlatformSceneSettings& /*settings*/)
{
    BuildNoticeScreen(scene, "menu.login", "login.note", "login.hint");
}

void BuildArchivesScene(Engine::Scene& scene, const PlatformSceneSettings& /*settings*/)
{
    BuildNoticeScreen(scene, "menu.archives", "archives.note", "archives.hint");
}

} // namespace Scenes

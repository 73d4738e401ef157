#include "Scenes/SettingsUi.h"

#include "Core/UI/SettingsPanel.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Scenes/GameUi.h"
#include "Scenes/Palette.h"

namespace Scenes
{
namespace
{
using namespace Palette;
using Ui::Place;

constexpr glm::vec2 TRACK{176.0f, 84.0f};
constexpr float KNOB = 68.0f;

// A row of the window with its name on the left; a press anywhere on the row works its switch.
Engine::SceneObject& TitledRow(Engine::Scene& scene, Engine::SceneObject& card, const char* name, const char* title,
                               float y)
{
    Engine::SceneObject& row = Ui::Rect(scene, name, card, {{0.5f, 0.5f}, {0.0f, y}, {440.0f, 120.0f}});
    row.AddComponent<Engine::UI::Image>(nullptr, Engine::Color::Clear());
    row.AddComponent<Engine::UI::Button>();
    Ui::Caption(scene, row, {{0.0f, 0.5f}, {16.0f, 0.0f}, {220.0f, 100.0f}}, title, 54, INK,
                Engine::UI::TextAnchor::MiddleLeft)
        .Object()
        .SetName("Title");
    return row;
}

// A row with an on/off switch on the right.
Core::SettingsToggle Row(Engine::Scene& scene, Engine::SceneObject& card, const char* name, const char* title,
                         float y)
{
    Engine::SceneObject& row = TitledRow(scene, card, name, title, y);
    Core::SettingsToggle toggle;
    toggle.button = row.GetComponent<Engine::UI::Button>();

    Engine::SceneObject& track = Ui::Rect(scene, "Switch", row, {{1.0f, 0.5f}, {-8.0f, 0.0f}, TRACK});
    toggle.track = &Ui::Panel(track, GREEN, TRACK.y * 0.5f);
    toggle.track->SetRaycastTarget(false);
    toggle.onColor = GREEN;
    toggle.offColor = MUTED;

    Engine::SceneObject& caption = Ui::Rect(scene, "State", track, {{0.5f, 0.5f}, {}, {80.0f, TRACK.y}});
    toggle.caption = &caption.AddComponent<Engine::UI::Text>("", 40, Engine::Color::White());
    toggle.caption->SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    toggle.caption->SetShadow(true);
    toggle.caption->SetRaycastTarget(false);
    toggle.captionOffset = 38.0f;

    Engine::SceneObject& knob = Ui::Rect(scene, "Knob", track, {{0.5f, 0.5f}, {}, {KNOB, KNOB}});
    Ui::Panel(knob, Engine::Color::White(), KNOB * 0.5f).SetRaycastTarget(false);
    toggle.knob = &Engine::UI::RectTransform::Ensure(knob);
    toggle.knobOffset = (TRACK.x - TRACK.y) * 0.5f;
    return toggle;
}

// The language row: a pill naming the language in use, a press switches to the other.
Engine::UI::Button& LanguageRow(Engine::Scene& scene, Engine::SceneObject& card, float y)
{
    Engine::SceneObject& row = TitledRow(scene, card, "LanguageRow", "settings.language", y);
    Engine::SceneObject& pill = Ui::Rect(scene, "Switch", row, {{1.0f, 0.5f}, {-8.0f, 0.0f}, {176.0f, TRACK.y}});
    Ui::Panel(pill, BLUE, TRACK.y * 0.5f).SetRaycastTarget(false);
    Ui::Label(scene, pill, "settings.languageName", 40, Engine::Color::White()).SetShadow(true);
    return *row.GetComponent<Engine::UI::Button>();
}
} // namespace

void BuildSettingsPanel(Engine::Scene& scene, Engine::SceneObject& canvas)
{
    // Behind the window and in front of the start screen: a press beside an open window closes
    // it and goes no further.
    Engine::SceneObject& outside = Ui::Stretch(scene, "SettingsOutside", canvas);
    outside.AddComponent<Engine::UI::Image>(nullptr, Engine::Color::Clear());
    auto& outsideButton = outside.AddComponent<Engine::UI::Button>();

    // Grows out of the button's corner, just above it.
    // With the platform screens there is a way to their menu under the switches.
    const bool platform = Engine::SceneManager::HasScene("MainScene");
    const glm::vec2 size{500.0f, platform ? 614.0f : 464.0f};
    const float rows = platform ? 75.0f : 0.0f;
    Engine::SceneObject& window =
        Ui::Rect(scene, "SettingsWindow", canvas, {{1.0f, 0.0f}, {-60.0f, 380.0f}, size});
    Engine::SceneObject& drop = Ui::Rect(scene, "Shadow", window, {{0.5f, 0.5f}, {0.0f, -16.0f}, size});
    Ui::Panel(drop, DROP, 48.0f).SetRaycastTarget(false);
    drop.GetComponent<Engine::UI::Image>()->SetSoftness(30.0f);
    Engine::SceneObject& card = Ui::Stretch(scene, "Card", window);
    Ui::Panel(card, CARD, 48.0f); // takes the presses that miss a switch

    Engine::UI::Button& button = Ui::Button(
        scene, "SettingsPanel", canvas, {{1.0f, 0.0f}, {-60.0f, 200.0f}, {150.0f, 150.0f}}, INK, "start.settings", 44);
    auto& panel = button.Object().AddComponent<Core::SettingsPanel>();
    panel.button = &button;
    panel.window = &window;
    panel.outside = &outsideButton;
    panel.sound = Row(scene, card, "SoundRow", "settings.sound", rows + 144.0f);
    panel.vibration = Row(scene, card, "VibrationRow", "settings.vibration", rows);
    panel.language = &LanguageRow(scene, card, rows - 144.0f);
    if (platform)
        Ui::Button(scene, "PlatformButton", card, {{0.5f, 0.5f}, {0.0f, -222.0f}, {420.0f, 110.0f}}, BLUE, "settings.platform", 46)
            .onClick.Add(&panel, [] { Engine::SceneManager::LoadScene("MainScene"); });
}

} // namespace Scenes

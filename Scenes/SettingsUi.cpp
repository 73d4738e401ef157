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

// A row with its name on the left and a switch on the right; a press anywhere on the row flips it.
Core::SettingsToggle Row(Engine::Scene& scene, Engine::SceneObject& card, const char* name, const char* title,
                         float y)
{
    Engine::SceneObject& row = Ui::Rect(scene, name, card, {{0.5f, 0.5f}, {0.0f, y}, {440.0f, 120.0f}});
    row.AddComponent<Engine::UI::Image>(nullptr, Engine::Color::Clear());
    Core::SettingsToggle toggle;
    toggle.button = &row.AddComponent<Engine::UI::Button>();

    Engine::SceneObject& label =
        Ui::Rect(scene, "Title", row, {{0.0f, 0.5f}, {16.0f, 0.0f}, {220.0f, 100.0f}});
    auto& text = label.AddComponent<Engine::UI::Text>(title, 54, INK);
    text.SetAlignment(Engine::UI::TextAnchor::MiddleLeft);
    text.SetRaycastTarget(false);

    Engine::SceneObject& track = Ui::Rect(scene, "Switch", row, {{1.0f, 0.5f}, {-8.0f, 0.0f}, TRACK});
    toggle.track = &Ui::Panel(track, GREEN, TRACK.y * 0.5f);
    toggle.track->SetRaycastTarget(false);
    toggle.onColor = GREEN;
    toggle.offColor = MUTED;

    Engine::SceneObject& caption = Ui::Rect(scene, "State", track, {{0.5f, 0.5f}, {}, {80.0f, TRACK.y}});
    toggle.caption = &caption.AddComponent<Engine::UI::Text>("开", 40, Engine::Color::White());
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
    const glm::vec2 size{500.0f, platform ? 470.0f : 320.0f};
    const float rows = platform ? 75.0f : 0.0f;
    Engine::SceneObject& window =
        Ui::Rect(scene, "SettingsWindow", canvas, {{1.0f, 0.0f}, {-60.0f, 380.0f}, size});
    Engine::SceneObject& drop = Ui::Rect(scene, "Shadow", window, {{0.5f, 0.5f}, {0.0f, -16.0f}, size});
    Ui::Panel(drop, DROP, 48.0f).SetRaycastTarget(false);
    drop.GetComponent<Engine::UI::Image>()->SetSoftness(30.0f);
    Engine::SceneObject& card = Ui::Stretch(scene, "Card", window);
    Ui::Panel(card, CARD, 48.0f); // takes the presses that miss a switch

    Engine::UI::Button& button = Ui::Button(
        scene, "SettingsPanel", canvas, {{1.0f, 0.0f}, {-60.0f, 200.0f}, {150.0f, 150.0f}}, INK, "设置", 44);
    auto& panel = button.Object().AddComponent<Core::SettingsPanel>();
    panel.button = &button;
    panel.window = &window;
    panel.outside = &outsideButton;
    panel.sound = Row(scene, card, "SoundRow", "声音", rows + 72.0f);
    panel.vibration = Row(scene, card, "VibrationRow", "振动", rows - 72.0f);
    if (platform)
        Ui::Button(scene, "PlatformButton", card, {{0.5f, 0.5f}, {0.0f, -150.0f}, {420.0f, 110.0f}}, BLUE, "平台菜单", 46)
            .onClick.Add(&panel, [] { Engine::SceneManager::LoadScene("MainScene"); });
}

} // namespace Scenes

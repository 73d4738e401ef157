#pragma once

#include "Core/UI/SettingsToggle.h"
#include "Core/UI/UIScalableObject.h"
#include "Engine/Behaviour.h"

namespace Engine
{
class SceneObject;
namespace UI
{
class Button;
}
} // namespace Engine

namespace Core
{

// The settings button and its panel, shown over the start screen. One per scene, reached
// through the static calls. The button opens and closes a small window with the sound and
// vibration switches and the language; the player's choices are kept across runs (sound and
// vibration applied when it wakes, the language by the scenes before they build).
class SettingsPanel : public Engine::Behaviour
{
public:
    static constexpr const char* SoundKey = "Settings Sound";
    static constexpr const char* VibrationKey = "Settings Vibration";

    // Set by the scene. The window and the catcher of presses beside it start closed.
    Engine::UI::Button* button = nullptr;
    Engine::SceneObject* window = nullptr;
    Engine::UI::Button* outside = nullptr;
    SettingsToggle sound;
    SettingsToggle vibration;
    // Switches to the other language; its caption names the one in use.
    Engine::UI::Button* language = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // The button; hiding it closes the window too.
    static void ShowPanel(bool immediately = false);
    static void HidePanel(bool immediately = false);
    static bool IsPanelShown();

    static void OpenWindow();
    static void CloseWindow(bool immediately = false);
    static bool IsWindowOpen();

private:
    void OnButton();
    void OnOutside();
    void OnSound();
    void OnVibration();
    void OnLanguage();
    void Hook(bool add);

    static SettingsPanel* instance;
    UIScalableObject scalable;
    UIScalableObject windowScale;
    bool shown = true;
    bool open = false;
};

} // namespace Core

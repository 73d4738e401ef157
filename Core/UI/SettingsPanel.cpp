/*
 * Runs the settings button and the small window it opens. Awake loads the stored choices into
 * AudioController, draws both switches from it and hooks the buttons; OnDestroy takes the hooks
 * off again. The static calls work through the one registered instance and do nothing, or answer
 * false, while there is none. A press on a switch flips the value held by AudioController, stores
 * it and redraws, so the switches only display state.
 */
#include "Core/UI/SettingsPanel.h"

#include "Core/Audio/AudioController.h"
#include "Core/Localization/Texts.h"
#include "Engine/SceneObject.h"
#include "Engine/Storage/PersistentStorage.h"
#include "Engine/UI/BackKey.h"
#include "Engine/UI/Button.h"

namespace Core
{
namespace
{
constexpr float multiplier = 1.1f;
constexpr float duration = 0.3f;
constexpr float windowMultiplier = 1.05f;
constexpr float windowDuration = 0.2f;

// Anything but a stored "0" is on, so a fresh install has sound and vibration.
bool Stored(const char* key)
{
    return Engine::PersistentStorage::GetString(key, "1") != "0";
}

void Store(const char* key, bool on)
{
    Engine::PersistentStorage::SetString(key, on ? "1" : "0");
}

void Click()
{
    AudioController::PlayOneShot(AudioController::Settings().buttonSound);
}
} // namespace

SettingsPanel* SettingsPanel::instance = nullptr;

void SettingsPanel::Awake()
{
    instance = this;
    scalable = UIScalableObject(Object());
    AudioController::SetSoundEnabled(Stored(SoundKey));
    AudioController::Settings().isVibrationEnabled = Stored(VibrationKey);
    sound.Show(AudioController::IsSoundEnabled(), false);
    vibration.Show(AudioController::IsVibrationEnabled(), false);
    if (window)
    {
        // The window's present scale becomes its full size, so this must come before Hide shrinks
        // it; attached afterwards, it would take nothing as its size.
        windowScale = UIScalableObject(*window);
        windowScale.Hide(true);
        window->SetActive(false);
    }
    if (outside)
    {
        // A press beside the window closes it wherever it ends, on the window too.
        outside->SetClicksWherever(true);
        outside->Object().SetActive(false);
    }
    Hook(true);
}

void SettingsPanel::OnDestroy()
{
    Hook(false);
    Engine::UI::BackKey::Closed(this);
    // Another panel may have woken since and taken the slot; clearing it regardless would cut the
    // static calls off from that one.
    if (instance == this) instance = nullptr;
}

// One table serves both adding and removing, so a button listed here is also unhooked on
// destruction. Buttons the scene left null are skipped.
void SettingsPanel::Hook(bool add)
{
    const std::pair<Engine::UI::Button*, void (SettingsPanel::*)()> hooks[] = {
        {button, &SettingsPanel::OnButton},
        {outside, &SettingsPanel::OnOutside},
        {sound.button, &SettingsPanel::OnSound},
        {vibration.button, &SettingsPanel::OnVibration},
        {language, &SettingsPanel::OnLanguage}};
    for (auto [target, handler] : hooks)
    {
        if (!target) continue;
        if (add)
            target->onClick.Add(this, handler);
        else
            target->onClick.Remove(this, handler);
    }
}

void SettingsPanel::ShowPanel(bool immediately)
{
    if (!instance) return;
    instance->shown = true;
    instance->scalable.Show(immediately, multiplier, duration);
}

void SettingsPanel::HidePanel(bool immediately)
{
    if (!instance) return;
    instance->shown = false;
    // Must run while the instance is set, and does nothing if the window is already closed.
    CloseWindow(immediately);
    instance->scalable.Hide(immediately, multiplier, duration);
}

bool SettingsPanel::IsPanelShown()
{
    return instance && instance->shown;
}

void SettingsPanel::OpenWindow()
{
    // The check on open keeps a repeated call from registering with the back key twice or
    // restarting the animation.
    if (!instance || !instance->window || instance->open) return;
    instance->open = true;
    Engine::UI::BackKey::Opened(instance, [] { CloseWindow(); });
    instance->window->SetActive(true);
    if (instance->outside) instance->outside->Object().SetActive(true);
    instance->windowScale.Show(false, windowMultiplier, windowDuration);
}

void SettingsPanel::CloseWindow(bool immediately)
{
    if (!instance || !instance->open) return;
    SettingsPanel& panel = *instance;
    // Cleared before the rest, so a second call during the closing animation returns at the check
    // above.
    panel.open = false;
    Engine::UI::BackKey::Closed(&panel);
    if (panel.outside) panel.outside->Object().SetActive(false);
    // Shrunk to nothing it takes no presses; switched off once gone, out of every walk.
    panel.windowScale.Hide(immediately, windowMultiplier, windowDuration,
                           [window = panel.window] { window->SetActive(false); });
}

bool SettingsPanel::IsWindowOpen()
{
    return instance && instance->open;
}

void SettingsPanel::OnButton()
{
    Click();
    IsWindowOpen() ? CloseWindow() : OpenWindow();
}

void SettingsPanel::OnOutside()
{
    CloseWindow();
}

void SettingsPanel::OnSound()
{
    const bool on = !AudioController::IsSoundEnabled();
    AudioController::SetSoundEnabled(on);
    Store(SoundKey, on);
    sound.Show(on, true);
    // Comes after the switch, so the click is played under the new setting, not the old one.
    Click();
}

void SettingsPanel::OnVibration()
{
    const bool on = !AudioController::IsVibrationEnabled();
    AudioController::Settings().isVibrationEnabled = on;
    Store(VibrationKey, on);
    vibration.Show(on, true);
    Click();
}

void SettingsPanel::OnLanguage()
{
    Click();
    // Chinese goes to English; any other current language goes to Chinese.
    Texts::Choose(Texts::Current() == Language::Chinese ? Language::English : Language::Chinese);
}

} // namespace Core

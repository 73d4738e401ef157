#pragma once

#include "Core/UI/UIScalableObject.h"
#include "Engine/Behaviour.h"

namespace Core
{

// The settings button and its panel, shown over the start screen. One per scene, reached
// through the static calls.
class SettingsPanel : public Engine::Behaviour
{
public:
    void Awake() override;
    void OnDestroy() override;

    static void ShowPanel(bool immediately = false);
    static void HidePanel(bool immediately = false);
    static bool IsPanelShown();

private:
    static SettingsPanel* instance;
    UIScalableObject scalable;
    bool shown = true;
};

} // namespace Core

#include "Core/UI/SettingsPanel.h"

namespace Core
{
namespace
{
constexpr float multiplier = 1.1f;
constexpr float duration = 0.3f;
} // namespace

SettingsPanel* SettingsPanel::instance = nullptr;

void SettingsPanel::Awake()
{
    instance = this;
    scalable = UIScalableObject(Object());
}

void SettingsPanel::OnDestroy()
{
    if (instance == this) instance = nullptr;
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
    instance->scalable.Hide(immediately, multiplier, duration);
}

bool SettingsPanel::IsPanelShown()
{
    return instance && instance->shown;
}

} // namespace Core

/*
 * Draws a switch in the state it is given, using one sign to put knob and caption on opposite
 * sides.
 */
#include "Core/UI/SettingsToggle.h"

#include "Core/Localization/LocalizedText.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

namespace Core
{
namespace
{
constexpr float slideDuration = 0.12f;
} // namespace

void SettingsToggle::Show(bool on, bool animated)
{
    const float side = on ? 1.0f : -1.0f;
    if (track) track->SetColor(on ? onColor : offColor);
    if (caption)
    {
        LocalizedText::Show(*caption, on ? "settings.on" : "settings.off");
        // With a captionOffset of 10, on puts the caption at -10 and off at 10.
        caption->GetRectTransform().SetAnchoredPosition({-side * captionOffset, 0.0f});
    }
    if (!knob) return;
    // A slide left from an earlier press would go on moving the knob.
    slide.Kill();
    const glm::vec2 to(side * knobOffset, 0.0f);
    if (animated)
        slide = Tween::AnchoredPosition(*knob, to, slideDuration).SetEasing(Ease::SineOut);
    else
        knob->SetAnchoredPosition(to);
}

} // namespace Core

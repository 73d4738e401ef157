/*
 * Small building blocks from which the canvas pages are put together. Rect and Stretch create a
 * child object with its layout, Panel adds a coloured background, and the larger helpers combine
 * these with text. The references returned are to objects and components held by the scene, so
 * callers may store their addresses but do not free them.
 */
#include "Scenes/GameUi.h"

#include "Core/Localization/LocalizedText.h"
#include "Engine/Render/Texture.h"
#include "Engine/Scene.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Scenes/Palette.h"

namespace Scenes::Ui
{

// Empty text is left alone, so a label that is filled in while playing is not tied to a key.
Engine::UI::Text& Localized(Engine::UI::Text& text)
{
    if (!text.GetText().empty()) Core::LocalizedText::Show(text, text.GetText());
    return text;
}

Engine::SceneObject& Rect(Engine::Scene& scene, const std::string& name, Engine::SceneObject& parent,
                          Place place)
{
    Engine::SceneObject& object = scene.CreateObject(name, &parent);
    auto& rect = Engine::UI::RectTransform::Ensure(object);
    // Both anchors are the same point, so the size stays fixed when the parent's changes. With the
    // pivot there too, offsets run from matching corners: anchor {1, 1} with position {-40, -60}
    // puts the top right corner 40 left of and 60 below the parent's.
    rect.SetAnchors(place.anchor, place.anchor);
    rect.SetPivot(place.anchor);
    rect.SetSizeDelta(place.size);
    rect.SetAnchoredPosition(place.position);
    return object;
}

Engine::SceneObject& Stretch(Engine::Scene& scene, const std::string& name, Engine::SceneObject& parent)
{
    Engine::SceneObject& object = scene.CreateObject(name, &parent);
    Engine::UI::RectTransform::Ensure(object).Stretch();
    return object;
}

// With no sprite the image is a plain coloured shape. It still takes presses, so callers turn that
// off on panels that are mere decoration.
Engine::UI::Image& Panel(Engine::SceneObject& object, Engine::Color color, float cornerRadius)
{
    auto& image = object.AddComponent<Engine::UI::Image>(nullptr, color);
    image.SetCornerRadius(cornerRadius);
    return image;
}

Engine::UI::Text& Label(Engine::Scene& scene, Engine::SceneObject& parent, const std::string& text,
                        int fontSize, Engine::Color color)
{
    Engine::SceneObject& object = Stretch(scene, "Label", parent);
    auto& label = Localized(object.AddComponent<Engine::UI::Text>(text, fontSize, color));
    label.SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    // Lets a press on the words reach whatever lies behind them, such as the button's own panel.
    label.SetRaycastTarget(false);
    return label;
}

Engine::UI::Button& Button(Engine::Scene& scene, const std::string& name, Engine::SceneObject& parent,
                           Place place, Engine::Color color, const std::string& caption, int fontSize)
{
    Engine::SceneObject& object = Rect(scene, name, parent, place);
    // Half the shorter side gives fully round ends: a 220 by 110 button gets a radius of 55.
    Panel(object, color, std::min(place.size.x, place.size.y) * 0.5f);
    Label(scene, object, caption, fontSize, Engine::Color::White()).SetShadow(true);
    return object.AddComponent<Engine::UI::Button>();
}

Engine::UI::Text& Caption(Engine::Scene& scene, Engine::SceneObject& parent, Place place,
                          const std::string& text, int fontSize, Engine::Color color,
                          Engine::UI::TextAnchor alignment)
{
    Engine::SceneObject& object = Rect(scene, "Text", parent, place);
    auto& label = Localized(object.AddComponent<Engine::UI::Text>(text, fontSize, color));
    label.SetAlignment(alignment);
    label.SetRaycastTarget(false);
    return label;
}

Engine::UI::Image& CoinIcon(Engine::Scene& scene, Engine::SceneObject& parent, Place place)
{
    Engine::SceneObject& icon = Rect(scene, "CoinIcon", parent, place);
    // The sprite is looked up at once, so it must have been registered before this call.
    auto& image = icon.AddComponent<Engine::UI::Image>(Engine::SpriteRegistry::Find(COIN_SPRITE));
    image.SetRaycastTarget(false);
    return image;
}

// Dresses the object it is given instead of making a new one. In a pill 320 wide the coin ends at
// 98 and the number's box begins at 106, so the two do not overlap.
Engine::UI::Text& CoinPill(Engine::Scene& scene, Engine::SceneObject& pill, const std::string& amount)
{
    Panel(pill, Palette::CREAM, 55.0f).SetRaycastTarget(false);
    CoinIcon(scene, pill, {{0.0f, 0.5f}, {18.0f, 0.0f}, {80.0f, 80.0f}});
    Engine::SceneObject& number =
        Rect(scene, "Amount", pill, {{1.0f, 0.5f}, {-24.0f, 0.0f}, {190.0f, 90.0f}});
    auto& text = number.AddComponent<Engine::UI::Text>(amount, 56, Palette::INK);
    text.SetAlignment(Engine::UI::TextAnchor::MiddleRight);
    text.SetRaycastTarget(false);
    return text;
}

} // namespace Scenes::Ui

#include "Scenes/GameUi.h"

#include "Engine/Scene.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

namespace Scenes::Ui
{

Engine::SceneObject& Rect(Engine::Scene& scene, const std::string& name, Engine::SceneObject& parent,
                          Place place)
{
    Engine::SceneObject& object = scene.CreateObject(name, &parent);
    auto& rect = Engine::UI::RectTransform::Ensure(object);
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
    auto& label = object.AddComponent<Engine::UI::Text>(text, fontSize, color);
    label.SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    label.SetRaycastTarget(false);
    return label;
}

Engine::UI::Button& Button(Engine::Scene& scene, const std::string& name, Engine::SceneObject& parent,
                           Place place, Engine::Color color, const std::string& caption, int fontSize)
{
    Engine::SceneObject& object = Rect(scene, name, parent, place);
    Panel(object, color, std::min(place.size.x, place.size.y) * 0.5f);
    Label(scene, object, caption, fontSize, Engine::Color::White()).SetShadow(true);
    return object.AddComponent<Engine::UI::Button>();
}

} // namespace Scenes::Ui

#pragma once

#include "Engine/Color.h"
#include "Engine/UI/TextAnchor.h"

#include <glm/vec2.hpp>
#include <string>

namespace Engine
{
class Scene;
class SceneObject;
namespace UI
{
class Button;
class Image;
class Text;
} // namespace UI
} // namespace Engine

namespace Scenes::Ui
{

// The texts given to these helpers are keys of the language tables, shown in the language in
// use (a text that is no key shows as it is).

// Placement inside the parent: anchor point (also the pivot), offset and size, in canvas units
// of the 1080 x 1920 portrait layout.
struct Place
{
    glm::vec2 anchor{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
};

// Treats the text's text as a key: shows its table text, now and in every language to come.
Engine::UI::Text& Localized(Engine::UI::Text& text);
Engine::SceneObject& Rect(Engine::Scene& scene, const std::string& name, Engine::SceneObject& parent,
                          Place place);
// Fills the parent.
Engine::SceneObject& Stretch(Engine::Scene& scene, const std::string& name, Engine::SceneObject& parent);
Engine::UI::Image& Panel(Engine::SceneObject& object, Engine::Color color, float cornerRadius);
Engine::UI::Text& Label(Engine::Scene& scene, Engine::SceneObject& parent, const std::string& text,
                        int fontSize, Engine::Color color);
// A text in its own rectangle that lets presses through.
Engine::UI::Text& Caption(Engine::Scene& scene, Engine::SceneObject& parent, Place place,
                          const std::string& text, int fontSize, Engine::Color color,
                          Engine::UI::TextAnchor alignment = Engine::UI::TextAnchor::MiddleCenter);
// The ledger's coin picture, drawn by the game scene.
inline constexpr const char* COIN_SPRITE = "Coin";
Engine::UI::Image& CoinIcon(Engine::Scene& scene, Engine::SceneObject& parent, Place place);
// A rounded pill with a coin on its left and a number on its right.
Engine::UI::Text& CoinPill(Engine::Scene& scene, Engine::SceneObject& pill, const std::string& amount);
// A rounded button with a centred caption.
Engine::UI::Button& Button(Engine::Scene& scene, const std::string& name, Engine::SceneObject& parent,
                           Place place, Engine::Color color, const std::string& caption, int fontSize);

} // namespace Scenes::Ui

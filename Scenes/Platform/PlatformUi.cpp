/*
 * Assembles the pieces the platform screens are made of, as scene objects placed in a 1080 by 1920
 * layout. Screen comes first: it applies the saved text choice, registers the fallback avatar and
 * returns the canvas the other builders hang from. UserList returns an empty container and UserRow
 * a template whose buttons have captions but no handlers, so the caller supplies the rows, their
 * actions and the container's height. The avatar is drawn by code and found again by its name in
 * the sprite registry.
 */
#include "Scenes/Platform/PlatformUi.h"

#include "Core/Localization/Texts.h"
#include "Engine/ObjectTemplate.h"
#include "Engine/Render/Texture.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Mask.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Text.h"
#include "Scenes/Palette.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Scenes::PlatformUi
{
using Engine::Color;
using namespace Palette;

namespace
{
struct ButtonLook
{
    // A text key, not the words shown.
    const char* caption;
    Color color;
};

// The keys double as the object names of the buttons in a row. UserRow looks them up with at(),
// which throws on an unknown name, so a new kind of button needs its entry here first.
const std::map<std::string, ButtonLook>& RowButtons()
{
    static const std::map<std::string, ButtonLook> looks{
        {"AgreeButton", {"platform.agree", GREEN}},
        {"RejectButton", {"platform.reject", ORANGE}},
        {"DeleteButton", {"platform.delete", INK}}};
    return looks;
}

// Starts empty for the caller to fill, and ignores presses so that they reach whatever lies
// beneath the text.
Engine::UI::Text& LeftText(Engine::Scene& scene, Engine::SceneObject& parent, const std::string& name, Ui::Place place,
                           int size, Color color)
{
    Engine::SceneObject& object = Ui::Rect(scene, name, parent, place);
    auto& text = object.AddComponent<Engine::UI::Text>("", size, color);
    text.SetAlignment(Engine::UI::TextAnchor::MiddleLeft);
    text.SetRaycastTarget(false);
    return text;
}
} // namespace

// Only the button is made here. The back key is handled by a component the screen adds itself, as
// BuildNoticeScreen does with BackToMenu.
Engine::SceneObject& Screen(Engine::Scene& scene, const std::string& title, const std::string& back)
{
    Core::Texts::UseSavedChoice();
    // UserRow fetches this sprite by name, so it has to be registered before any row is built.
    RegisterAvatarSprite();
    Engine::SceneObject& canvas = scene.CreateObject("Canvas");
    auto& screen = canvas.AddComponent<Engine::UI::Canvas>();
    screen.SetReferenceResolution({1080.0f, 1920.0f});
    // Whole on a phone narrower than the layout too.
    screen.SetExpand(true);
    Ui::Panel(Ui::Stretch(scene, "Backdrop", canvas), BACKDROP, 0.0f).SetRaycastTarget(false);

    Engine::SceneObject& bar = Ui::Rect(scene, "TitleBar", canvas, {{0.5f, 1.0f}, {0.0f, 0.0f}, {1080.0f, 200.0f}});
    Ui::Panel(bar, SHADE, 0.0f).SetRaycastTarget(false);
    Engine::UI::Text& heading = Ui::Label(scene, bar, title, 64, Color::White());
    heading.SetShadow(true);
    // The handler keeps its own copy of the scene name, because the press comes long after this
    // call has returned.
    if (!back.empty())
        ActionButton(scene, bar, "BackButton", {{0.0f, 0.5f}, {40.0f, 0.0f}, {180.0f, 110.0f}}, BLUE,
                     "platform.back", [back] { Engine::SceneManager::LoadScene(back); });
    return canvas;
}

Engine::UI::Text& StatusLine(Engine::Scene& scene, Engine::SceneObject& parent, Ui::Place place)
{
    Engine::SceneObject& box = Ui::Rect(scene, "StatusLine", parent, place);
    Ui::Panel(box, Color::Hex(0x000000, 0.25f), 24.0f).SetRaycastTarget(false);
    // Leaves 24 units free at either side and 8 above and below.
    Engine::UI::Text& text =
        LeftText(scene, box, "Text", {{0.5f, 0.5f}, {}, place.size - glm::vec2(48.0f, 16.0f)}, 42, GOLD);
    return text;
}

Engine::UI::InputField& TextField(Engine::Scene& scene, Engine::SceneObject& parent, const std::string& name,
                                  Ui::Place place, const std::string& hint)
{
    Engine::SceneObject& box = Ui::Rect(scene, name, parent, place);
    // Stays a raycast target, unlike the status line's panel, so that a press can land on the
    // field.
    Ui::Panel(box, FIELD, 24.0f);
    // One line, cut at the field's edge, however much is typed.
    box.AddComponent<Engine::UI::Mask>();
    auto& field = box.AddComponent<Engine::UI::InputField>();
    // Shared by the typed text and the hint, so the first letter appears just where the hint
    // stood.
    const Ui::Place inside{{0.5f, 0.5f}, {}, place.size - glm::vec2(56.0f, 12.0f)};
    Engine::UI::Text& typed = LeftText(scene, box, "Text", inside, 48, INK);
    typed.SetWrap(false);
    field.SetTextComponent(&typed);
    Engine::UI::Text& placeholder = LeftText(scene, box, "Placeholder", inside, 48, MUTED);
    placeholder.SetText(hint);
    Ui::Localized(placeholder);
    field.SetPlaceholder(&placeholder);
    field.SetCharacterLimit(64);
    return field;
}

Engine::UI::Button& ActionButton(Engine::Scene& scene, Engine::SceneObject& parent, const std::string& name,
                                 Ui::Place place, Color color, const std::string& caption,
                                 std::function<void()> action)
{
    // The caption takes 45% of the button's height, up to 52: a height of 110 gives 49, while 180
    // would give 81 and is held at 52.
    Engine::UI::Button& button = Ui::Button(scene, name, parent, place, color, caption,
                                            static_cast<int>(std::min(52.0f, place.size.y * 0.45f)));
    button.onClick.Add(&button, std::move(action));
    return button;
}

Engine::SceneObject& UserList(Engine::Scene& scene, Engine::SceneObject& parent, Ui::Place place)
{
    Engine::SceneObject& view = Ui::Rect(scene, "ListView", parent, place);
    // Rows switch off raycasts on their own panels, so a press between a row's buttons falls
    // through to this one.
    Ui::Panel(view, Color::Hex(0x000000, 0.18f), 32.0f);
    view.AddComponent<Engine::UI::Mask>();
    auto& scroll = view.AddComponent<Engine::UI::ScrollRect>();
    // Rows hang from the top, as wide as the view; the screens set the height.
    Engine::SceneObject& content = scene.CreateObject("ListObject", &view);
    auto& rect = Engine::UI::RectTransform::Ensure(content);
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    // The anchors lie apart in x, so 0 there means the full width of the view. In y they coincide,
    // so the value is the height itself and the content starts 0 high.
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, -10.0f});
    scroll.SetContent(&rect);
    return content;
}

Engine::ObjectTemplate UserRow(const std::vector<std::string>& buttons)
{
    // The button names are copied into the builder, which may run after the caller's vector is
    // gone.
    return Engine::ObjectTemplate(
        "UserRow",
        [buttons](Engine::SceneObject& root)
        {
            Engine::Scene& scene = root.OwnerScene();
            auto& rect = Engine::UI::RectTransform::Ensure(root);
            // Every row starts at the top centre of its container; the caller has to move each one
            // down to its place.
            rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
            rect.SetPivot({0.5f, 1.0f});
            rect.SetSizeDelta({940.0f, 160.0f});
            Ui::Panel(root, CARD, 36.0f).SetRaycastTarget(false);

            Engine::SceneObject& header =
                Ui::Rect(scene, "HeaderImage", root, {{0.0f, 0.5f}, {20.0f, 0.0f}, {124.0f, 124.0f}});
            // A radius of half the side turns the square into a circle.
            Ui::Panel(header, Color::White(), 62.0f).SetRaycastTarget(false);
            header.GetComponent<Engine::UI::Image>()->SetSprite(Engine::SpriteRegistry::Find(AVATAR_SPRITE));

            // Each button costs the texts 150 units, its width of 136 and a gap of 14: 740 with no
            // button, 590 with one, 440 with two.
            const float textWidth = 740.0f - 150.0f * static_cast<float>(buttons.size());
            LeftText(scene, root, "NickText", {{0.0f, 0.5f}, {170.0f, 28.0f}, {textWidth, 64.0f}}, 48, INK);
            LeftText(scene, root, "UserIdText", {{0.0f, 0.5f}, {170.0f, -34.0f}, {textWidth, 52.0f}}, 36, MUTED)
                .SetColor(Color::Hex(0x8A869C));
            float x = -20.0f;
            // Placed from the right edge inwards, so the list is walked backwards to keep its
            // order on screen. With Agree and Reject, Reject lands at -20 and Agree at -170, to
            // its left.
            for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
            {
                const ButtonLook& look = RowButtons().at(*it);
                Ui::Button(scene, *it, root, {{1.0f, 0.5f}, {x, 0.0f}, {136.0f, 96.0f}}, look.color, look.caption, 42);
                x -= 150.0f;
            }
        });
}

void RegisterAvatarSprite()
{
    // Every call of Screen comes through here, so only the first one registers.
    if (Engine::SpriteRegistry::Contains(AVATAR_SPRITE)) return;
    Engine::SpriteRegistry::RegisterBuilder(
        AVATAR_SPRITE,
        []
        {
            constexpr int size = 96;
            std::vector<std::uint8_t> rgba(size * size * 4, 0);
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                {
                    // Picture rows run top to bottom: the head above, the shoulders below.
                    const float u = (x + 0.5f) / size - 0.5f, v = (y + 0.5f) / size;
                    // A circle around v 0.36 with radius 0.17, so it covers v 0.19 to 0.53. The
                    // pixel x 48, y 34 has u 0.005 and v 0.359 and belongs to the head.
                    const bool head = std::hypot(u, v - 0.36f) < 0.17f;
                    // An ellipse centred just below the picture, so only its upper part shows. It
                    // begins at v 0.62, which leaves a gap under the head.
                    const bool body = v > 0.6f && std::hypot(u / 1.25f, v - 1.02f) < 0.4f;
                    const Color c = head || body ? Color::Hex(0x9AA5C4) : Color::Hex(0xDDE3F0);
                    std::uint8_t* p = &rgba[static_cast<std::size_t>((y * size + x) * 4)];
                    p[0] = static_cast<std::uint8_t>(c.r * 255);
                    p[1] = static_cast<std::uint8_t>(c.g * 255);
                    p[2] = static_cast<std::uint8_t>(c.b * 255);
                    p[3] = 255;
                }
            return Engine::Sprite{AVATAR_SPRITE, Engine::Texture2D::Create(size, size, std::move(rgba))};
        });
}

} // namespace Scenes::PlatformUi

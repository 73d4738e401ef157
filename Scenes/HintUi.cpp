/*
 * Builds the hint, undo and star parts of three pages, and draws the star and arrow sprites they
 * use from plain geometry. Each of the three builders registers the sprites first, so they may be
 * called in any order, and each adds children to a page that already exists and stores pointers to
 * them in that page or in its HintController. HintPrice is separate: the scene calls it beforehand
 * and passes the result to BuildUndoAndHint, which gives it to the controller and prints it on the
 * button.
 */
#include "Scenes/HintUi.h"

#include "Engine/Log.h"
#include "Engine/Render/Texture.h"
#include "Engine/Scene.h"
#include "Engine/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/HintController.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/ContentJson.h"
#include "Project Data/Game/Scripts/UI/UIComplete.h"
#include "Project Data/Game/Scripts/UI/UIGame.h"
#include "Project Data/Game/Scripts/UI/UIMainMenu.h"
#include "Scenes/Palette.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <functional>

namespace Scenes
{

using Engine::Color;
using Ui::Place;
using namespace Palette;

namespace
{

constexpr const char* STAR_SPRITE = "Star";
// The order right, left, up, down is shared with `ways` in RegisterHintSprites and with the
// controller's arrows array, so all three must change together.
constexpr const char* ARROW_SPRITES[4] = {"HintArrowRight", "HintArrowLeft", "HintArrowUp", "HintArrowDown"};
constexpr int DEFAULT_HINT_PRICE = 20;

// A picture drawn once from a test of each pixel: its colour, or nothing.
void RegisterDrawn(const char* name, std::function<bool(glm::vec2 p, Color& c)> paint)
{
    // Makes repeated registration harmless, which the three page builders rely on.
    if (Engine::SpriteRegistry::Contains(name)) return;
    // The builder copies `paint` but keeps `name` as a bare pointer, so the name must outlive it;
    // the string constants above do.
    Engine::SpriteRegistry::RegisterBuilder(
        name,
        [name, paint]
        {
            constexpr int size = 96;
            std::vector<std::uint8_t> rgba(size * size * 4, 0);
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                {
                    Color c = Color::White();
                    // From -1 to 1 both ways, y up.
                    const glm::vec2 p((x + 0.5f) / size * 2.0f - 1.0f, 1.0f - (y + 0.5f) / size * 2.0f);
                    // A pixel that `paint` refuses stays at zero, fully transparent.
                    if (!paint(p, c)) continue;
                    std::uint8_t* px = &rgba[static_cast<std::size_t>((y * size + x) * 4)];
                    px[0] = static_cast<std::uint8_t>(c.r * 255);
                    px[1] = static_cast<std::uint8_t>(c.g * 255);
                    px[2] = static_cast<std::uint8_t>(c.b * 255);
                    px[3] = static_cast<std::uint8_t>(c.a * 255);
                }
            return Engine::Sprite{name, Engine::Texture2D::Create(size, size, std::move(rgba))};
        });
}

// Inside the five-pointed star of outer radius `r`: a point is in when its distance from the
// centre is under the star's edge at its angle.
bool InStar(glm::vec2 p, float r)
{
    const float pi = 3.14159265f;
    const float inner = r * 0.45f;
    float angle = std::atan2(p.x, p.y); // 0 at the top point
    const float sector = 2.0f * pi / 5.0f;
    // Folds the circle onto one 72 degree sector: fabs mirrors the left half onto the right, and
    // fmod drops whole sectors. Straight down, 180 degrees, becomes 36, the middle of a sector and
    // so a notch.
    angle = std::fmod(std::fabs(angle), sector);
    const float t = std::fabs(angle - sector * 0.5f) / (sector * 0.5f); // 1 at a point, 0 between
    // The edge runs straight from the inner corner to the point.
    const glm::vec2 tip(0.0f, r), notch(inner * std::sin(sector * 0.5f), inner * std::cos(sector * 0.5f));
    // Slides from notch to tip as t goes from 0 to 1. For r = 0.98 the limit is 0.441 straight
    // down, where t is 0, and 0.98 straight up, where t is 1.
    const glm::vec2 along = glm::mix(notch, tip, t);
    return glm::length(p) <= glm::length(along);
}

void RegisterHintSprites()
{
    // White, so each use tints it: gold when earned, faint when not.
    RegisterDrawn(STAR_SPRITE, [](glm::vec2 p, Color& c) {
        // Two stars of different size make the rim: points inside the larger but outside the
        // smaller turn light grey, and those inside both stay white.
        if (!InStar(p, 0.98f)) return false;
        c = InStar(p, 0.78f) ? Color::White() : Color::Hex(0xD8D8D8);
        return true;
    });
    // Directions with y up, matching the coordinates that RegisterDrawn passes to `paint`.
    const glm::vec2 ways[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int i = 0; i < 4; ++i)
        RegisterDrawn(ARROW_SPRITES[i], [way = ways[i]](glm::vec2 p, Color& c) {
            // Turned so the arrow points along +x: a shaft and a head, in a dark rim.
            const glm::vec2 q(glm::dot(p, way), glm::dot(p, glm::vec2(-way.y, way.x)));
            // Tests the arrow's outline widened by `grow`, in turned coordinates, so one shape
            // serves all four directions. For the left arrow, p = (-0.5, 0.1) becomes q = (0.5,
            // -0.1), which lies in the head.
            auto inside = [&](float grow) {
                // The shaft runs on to 0.15 although the head starts at 0.05, so the two overlap
                // and leave no seam.
                const bool shaft = q.x >= -0.85f - grow && q.x <= 0.15f && std::fabs(q.y) <= 0.2f + grow;
                const bool head = q.x >= 0.05f - grow && q.x <= 0.9f + grow &&
                                  std::fabs(q.y) <= (0.9f + grow - q.x) * 0.75f;
                return shaft || head;
            };
            // The widened shape decides what is drawn at all, and the plain one then separates
            // yellow fill from dark rim. Widened by 0.09, the arrow reaches from -0.94 to 0.99 and
            // still fits the picture.
            if (!inside(0.09f)) return false;
            c = inside(0.0f) ? Color::Hex(0xFFD23F) : Color::Hex(0x5A3A00);
            return true;
        });
}

// Looks the sprite up at once, so RegisterHintSprites has to come first. The picture takes no
// presses.
Engine::UI::Image& Picture(Engine::Scene& scene, const std::string& name, Engine::SceneObject& parent, Place place,
                           const char* sprite, Color color = Color::White())
{
    Engine::SceneObject& object = Ui::Rect(scene, name, parent, place);
    auto& image = object.AddComponent<Engine::UI::Image>(Engine::SpriteRegistry::Find(sprite), color);
    image.SetRaycastTarget(false);
    return image;
}

} // namespace

// An exception while reading, an absent key, a value that is not a number and a negative price all
// end in the same place: a logged error and the default of 20. Zero is accepted and makes hints
// free, so a broken file never stops the scene from being built.
int HintPrice(const std::filesystem::path& file)
{
    try
    {
        const nlohmann::json settings =
            Pomora::Orevane::ParseContentJson(Pomora::Orevane::ReadContentFile(file.string(), 4096), file.string());
        const int price = settings.at("hintPrice").get<int>();
        if (price < 0) throw std::out_of_range("hintPrice is below 0");
        return price;
    }
    catch (const std::exception& error)
    {
        Engine::Log::Error("[Hint] " + file.string() + ": " + error.what() + "; a hint costs " +
                           std::to_string(DEFAULT_HINT_PRICE));
        return DEFAULT_HINT_PRICE;
    }
}

void BuildUndoAndHint(Engine::Scene& scene, Pomora::UIGame& page, int hintPrice)
{
    RegisterHintSprites();
    Engine::SceneObject& object = page.Object();
    // Starts at 280 because the reload button takes 40 to 260 from the left, leaving a gap of 20.
    // The hint button mirrors this beside the skip button on the right.
    page.undoButton = &Ui::Button(scene, "UndoButton", object, {{0.0f, 1.0f}, {280.0f, -60.0f}, {220.0f, 110.0f}},
                                  INK, "game.undo", 48);
    page.undoButton->SetDisabledTint({1.0f, 1.0f, 1.0f, 0.4f});
    page.hintButton = &Ui::Button(scene, "HintButton", object, {{1.0f, 1.0f}, {-280.0f, -60.0f}, {220.0f, 110.0f}},
                                  ORANGE, "game.hint", 48);
    page.undoButton->Object().SetActive(false);
    page.hintButton->Object().SetActive(false);

    // Beneath the buttons, so the glow and arrow never cover one.
    Engine::SceneObject& layer = Ui::Stretch(scene, "HintLayer", object);
    layer.SetSiblingIndex(0);
    auto& hints = object.AddComponent<Pomora::Orevane::HintController>();
    hints.hintPrice = hintPrice;
    hints.hintButton = page.hintButton;
    // The search has to include inactive objects, since the button was hidden just above. It also
    // comes before the price tag adds a second text beneath the button, so the caption is the one
    // text there to find.
    hints.hintCaption = page.hintButton->Object().GetComponentInChildren<Engine::UI::Text>(true);
    // The price on the button's corner, where the coins leave from.
    Engine::SceneObject& tag =
        Ui::Rect(scene, "HintPrice", page.hintButton->Object(), {{1.0f, 1.0f}, {30.0f, 34.0f}, {140.0f, 64.0f}});
    // The tag reaches 30 past the button's right edge and 34 above its top. It takes no presses,
    // so one on the part that overlaps the button still reaches the button.
    Ui::Panel(tag, CREAM, 32.0f).SetRaycastTarget(false);
    Ui::CoinIcon(scene, tag, {{0.0f, 0.5f}, {8.0f, 0.0f}, {52.0f, 52.0f}});
    Ui::Caption(scene, tag, {{1.0f, 0.5f}, {-14.0f, 0.0f}, {80.0f, 60.0f}}, std::to_string(hintPrice), 38, INK,
                Engine::UI::TextAnchor::MiddleRight);
    hints.priceTag = &tag;

    // Anchored at the layer's lower left corner, as the arrows are, so positions for both count
    // from the same origin. The glow is created first and lies under the arrows.
    Engine::SceneObject& glow = Ui::Rect(scene, "HintGlow", layer, {{0.0f, 0.0f}, {0.0f, 0.0f}, {100.0f, 100.0f}});
    Engine::UI::Image& light = Ui::Panel(glow, Color::Hex(0xFFE45C, 0.7f), 24.0f);
    light.SetSoftness(18.0f);
    light.SetRaycastTarget(false);
    hints.glow = &glow;
    for (int i = 0; i < 4; ++i)
        hints.arrows[i] = &Picture(scene, ARROW_SPRITES[i], layer, {{0.0f, 0.0f}, {0.0f, 0.0f}, {130.0f, 130.0f}},
                                   ARROW_SPRITES[i])
                               .Object();

    // The video offered when the coins fall short, over everything of the page.
    Engine::SceneObject& offer = Ui::Stretch(scene, "HintOffer", object);
    // The shade keeps taking presses, so the page behind cannot be used through the offer.
    Ui::Panel(offer, SHADE, 0.0f);
    Engine::SceneObject& card = Ui::Rect(scene, "Card", offer, {{0.5f, 0.5f}, {0.0f, 0.0f}, {860.0f, 560.0f}});
    Ui::Panel(card, CREAM, 48.0f);
    // Starts empty and therefore without a language key; the controller holds the pointer for
    // filling it in.
    hints.offerText = &Ui::Caption(scene, card, {{0.5f, 1.0f}, {0.0f, -50.0f}, {780.0f, 260.0f}}, "", 52, INK);
    hints.watchButton =
        &Ui::Button(scene, "WatchButton", card, {{0.0f, 0.0f}, {60.0f, 60.0f}, {360.0f, 130.0f}}, GREEN, "hint.watch", 52);
    hints.closeOfferButton =
        &Ui::Button(scene, "CloseButton", card, {{1.0f, 0.0f}, {-60.0f, 60.0f}, {320.0f, 130.0f}}, INK, "hint.cancel", 52);
    hints.offerPanel = &offer;
}

void BuildCompleteStars(Engine::Scene& scene, Pomora::UIComplete& page)
{
    RegisterHintSprites();
    Engine::SceneObject& object = page.Object();
    // Under the reward, the middle star a little higher.
    for (int i = 0; i < 3; ++i)
    {
        // Gives -200, 0 and 200. The middle star is 200 wide and the outer ones 170, so the gaps
        // between them are 15.
        const float x = (static_cast<float>(i) - 1.0f) * 200.0f;
        const float size = i == 1 ? 200.0f : 170.0f;
        // Names count from 1 but the array from 0, so "Star1" is stars[0], the left one. The
        // sprites are left white here, ready to be tinted.
        page.stars[i] = &Picture(scene, "Star" + std::to_string(i + 1), object,
                                 {{0.5f, 0.5f}, {x, i == 1 ? -150.0f : -165.0f}, {size, size}}, STAR_SPRITE);
    }
    page.swipesText = &Ui::Caption(scene, object, {{0.5f, 0.5f}, {0.0f, -320.0f}, {900.0f, 90.0f}}, "", 60,
                                   Color::White());
    page.swipesText->SetShadow(true);
}

void BuildMenuStars(Engine::Scene& scene, Pomora::UIMainMenu& page)
{
    RegisterHintSprites();
    // Sits 20 units under the coin pill, which ends 170 below the top, and has the same width. The
    // inner measures follow CoinPill, with a star in place of the coin.
    Engine::SceneObject& pill =
        Ui::Rect(scene, "StarsPanel", page.Object(), {{1.0f, 1.0f}, {-40.0f, -190.0f}, {320.0f, 110.0f}});
    Ui::Panel(pill, CREAM, 55.0f).SetRaycastTarget(false);
    Picture(scene, "StarIcon", pill, {{0.0f, 0.5f}, {18.0f, 0.0f}, {84.0f, 84.0f}}, STAR_SPRITE,
            Color::Hex(0xFFC93C));
    page.starsText = &Ui::Caption(scene, pill, {{1.0f, 0.5f}, {-24.0f, 0.0f}, {190.0f, 90.0f}}, "0", 56, INK,
                                  Engine::UI::TextAnchor::MiddleRight);
}

} // namespace Scenes

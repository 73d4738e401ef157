/*
 * Builds the ad screens as one tree of objects under a root stretched over the given canvas.
 * BuildAdScreens puts an AdNetworkScreen component on that root first, because the two helpers
 * write pointers to the parts they make into its fields. The code here only creates and wires: it
 * attaches no click handlers, starts no countdown and hides nothing. A part added here that has to
 * change at run time therefore needs its own pointer in the component.
 */
#include "Scenes/Ads/AdScreens.h"

#include "Engine/Scene.h"
#include "Engine/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Scenes/GameUi.h"
#include "Scenes/Palette.h"
#include "Scripts/AdNetworkScreen.h"

namespace Scenes
{

namespace
{

using Engine::Color;
using Ui::Place;
using namespace Palette;

// Used for both the track's width and the screen's progressWidth, so that a full bar and its track
// stay the same length.
constexpr float PROGRESS_WIDTH = 800.0f;

// Plainly a stand-in: a card saying what it is, a countdown and a bar that fills.
void BuildVideoPage(Engine::Scene& scene, AdNetworkScreen& screen, Engine::SceneObject& root)
{
    Engine::SceneObject& page = Ui::Stretch(scene, "VideoPage", root);
    // The one panel on this page whose raycast setting is left alone. The tag, card, track and
    // fill switch theirs off, so that decoration does not catch presses.
    Ui::Panel(page, Color::Hex(0x14121E, 0.96f), 0.0f);
    screen.videoPage = &page;

    Engine::SceneObject& tag = Ui::Rect(scene, "Tag", page, {{0.0f, 1.0f}, {40.0f, -60.0f}, {240.0f, 90.0f}});
    Ui::Panel(tag, GOLD, 45.0f).SetRaycastTarget(false);
    Ui::Caption(scene, tag, {{0.5f, 0.5f}, {}, {240.0f, 90.0f}}, "ad.tag", 44, INK);
    screen.closeButton =
        &Ui::Button(scene, "CloseVideo", page, {{1.0f, 1.0f}, {-40.0f, -60.0f}, {220.0f, 110.0f}},
                    Color::Hex(0x5C5870), "ad.close", 48);

    // Centred 160 up and 560 tall, the card ends at 160 - 280 = -120. The countdown box below
    // starts at -220 + 50 = -170, so a taller card soon runs into it.
    Engine::SceneObject& card =
        Ui::Rect(scene, "Card", page, {{0.5f, 0.5f}, {0.0f, 160.0f}, {900.0f, 560.0f}});
    Ui::Panel(card, BLUE, 50.0f).SetRaycastTarget(false);
    Ui::CoinIcon(scene, card, {{0.5f, 0.5f}, {0.0f, 110.0f}, {170.0f, 170.0f}});
    Ui::Caption(scene, card, {{0.5f, 0.5f}, {0.0f, -60.0f}, {860.0f, 110.0f}}, "ad.videoTitle", 84, Color::White())
        .SetShadow(true);
    Ui::Caption(scene, card, {{0.5f, 0.5f}, {0.0f, -170.0f}, {860.0f, 80.0f}}, "ad.videoNote", 44,
                Color::White());

    screen.countdownText =
        &Ui::Caption(scene, page, {{0.5f, 0.5f}, {0.0f, -220.0f}, {900.0f, 100.0f}}, "", 60, Color::White());
    Engine::SceneObject& track =
        Ui::Rect(scene, "Progress", page, {{0.5f, 0.5f}, {0.0f, -320.0f}, {PROGRESS_WIDTH, 28.0f}});
    Ui::Panel(track, Color::Hex(0xFFFFFF, 0.2f), 14.0f).SetRaycastTarget(false);
    // Starts with no width, so the bar is empty until something widens it; half of the 800 track
    // would be 400.
    Engine::SceneObject& fill = Ui::Rect(scene, "Fill", track, {{0.0f, 0.5f}, {}, {0.0f, 28.0f}});
    Ui::Panel(fill, GREEN, 14.0f).SetRaycastTarget(false);
    screen.progressFill = &Engine::UI::RectTransform::Ensure(fill);
    screen.progressWidth = PROGRESS_WIDTH;
    Ui::Caption(scene, page, {{0.5f, 0.5f}, {0.0f, -400.0f}, {900.0f, 80.0f}}, "ad.earlyClose", 40,
                MUTED);
}

void BuildBanner(Engine::Scene& scene, AdNetworkScreen& screen, Engine::SceneObject& root)
{
    Engine::SceneObject& banner = Ui::Rect(scene, "Banner", root, {{0.5f, 0.0f}, {}, {1080.0f, 120.0f}});
    Ui::Panel(banner, CARD, 0.0f);
    screen.banner = &banner;
    Engine::SceneObject& tag = Ui::Rect(scene, "Tag", banner, {{0.0f, 0.5f}, {30.0f, 0.0f}, {110.0f, 64.0f}});
    Ui::Panel(tag, GOLD, 32.0f).SetRaycastTarget(false);
    Ui::Caption(scene, tag, {{0.5f, 0.5f}, {}, {110.0f, 64.0f}}, "ad.bannerTag", 36, INK);
    // Centred and 700 wide in a strip of 1080, the caption leaves 190 at each end. The tag needs
    // 30 + 110 there and the close button 24 + 84.
    Ui::Caption(scene, banner, {{0.5f, 0.5f}, {0.0f, 0.0f}, {700.0f, 100.0f}}, "ad.banner", 44,
                INK);
    screen.bannerCloseButton = &Ui::Button(scene, "CloseBanner", banner,
                                           {{1.0f, 0.5f}, {-24.0f, 0.0f}, {84.0f, 84.0f}}, MUTED, "×", 48);
}

} // namespace

void BuildAdScreens(Engine::Scene& scene, Engine::SceneObject& canvas)
{
    Engine::SceneObject& root = Ui::Stretch(scene, "AdNetworkScreen", canvas);
    auto& screen = root.AddComponent<AdNetworkScreen>();
    BuildBanner(scene, screen, root);
    // A child of the root rather than of the video page, so the note can be seen while the page is
    // not.
    Engine::SceneObject& notice =
        Ui::Rect(scene, "NoVideo", root, {{0.5f, 0.5f}, {0.0f, -200.0f}, {820.0f, 130.0f}});
    Ui::Panel(notice, SHADE, 65.0f).SetRaycastTarget(false);
    Ui::Caption(scene, notice, {{0.5f, 0.5f}, {}, {800.0f, 120.0f}}, "ad.noVideo", 48,
                Color::White());
    screen.notice = &notice;
    BuildVideoPage(scene, screen, root);
}

} // namespace Scenes

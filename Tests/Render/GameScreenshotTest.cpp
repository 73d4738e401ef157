#include "OffscreenFixture.h"

#include "Core/Save/SaveController.h"
#include "Core/UI/SettingsPanel.h"
#include "Core/UI/UIController.h"
#include "Engine/Headless/HeadlessHost.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/SceneDrawList.h"
#include "Engine/SceneManager.h"
#include "Engine/Storage/Storage.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/PointerRouter.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Extra Components/Modules/Store/Scripts/StoreController.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/CellBehaviour.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/ColorsController.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/LevelController.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/GameController.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/HintController.h"
#include "Project Data/Game/Scripts/GamePlay/Game/PathHighlight.h"
#include "Project Data/Game/Scripts/UI/UIComplete.h"
#include "Project Data/Game/Scripts/UI/UIGame.h"
#include "Project Data/Game/Scripts/UI/UILevelNumberText.h"
#include "Project Data/Game/Scripts/UI/UIMainMenu.h"
#include "Scenes/GameScene.h"
#include "Scenes/Models/BoardModels.h"
#include "Tests/Support/TempFolder.h"

#include <fstream>

using namespace Engine;
using Pomora::Orevane::CellBehaviour;
using Pomora::Orevane::CellType;

namespace
{
// The game scene on the tests' three levels (one swipe right solves the first), drawn offscreen
// at the phone's default size; every picture is kept for a person to look at.
class GameScreenshotTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Storage::SetFolder(saves.Path());
        Scenes::Models::RegisterModels();
        Boot(std::filesystem::path(RAIL_SOURCE_DIR) / "Tests/Game/Levels/three_levels.json");
    }
    void Boot(const std::filesystem::path& database)
    {
        Scenes::RegisterGameScene({database, {}, {}});
        ASSERT_TRUE(host.Boot("GameScene"));
        host.Step(60);
    }
    void TearDown() override
    {
        SceneManager::Reset();
        Core::SaveController::Shutdown();
        Storage::Close();
    }

    Picture Shoot(GL::OffscreenRenderer& renderer, const char* name)
    {
        renderer.Draw(host.CurrentScene());
        renderer.SavePng(PictureFolder() / name);
        Picture picture = Capture(renderer);
        std::set<std::uint32_t> colours;
        for (std::size_t i = 0; i < picture.rgba.size(); i += 4 * 97)
            colours.insert(picture.rgba[i] << 16 | picture.rgba[i + 1] << 8 | picture.rgba[i + 2]);
        EXPECT_GT(colours.size(), 100u) << name << " looks blank";
        return picture;
    }

    // Every tile on the board shows the hue `expected` gives for it, seen on a bare corner of its
    // top (track shapes always leave one) where no interface covers it.
    void ExpectTileColours(const Picture& picture, const std::function<Color(const CellBehaviour&)>& expected)
    {
        const Camera* camera = Camera::Main();
        ASSERT_NE(camera, nullptr);
        int checked = 0;
        for (const CellBehaviour* cell : host.GetAll<CellBehaviour>(false))
        {
            if (!cell->meshRenderer || !cell->meshRenderer->IsVisible() || cell->Type() == CellType::Empty)
                continue;
            const glm::vec3 centre = cell->Object().Position();
            if (Covered(glm::vec2(camera->WorldToScreenPoint(centre)))) continue;
            bool matched = false;
            for (glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(-1, 1), glm::vec2(1, -1), glm::vec2(1, 1)})
            {
                const glm::vec3 at =
                    camera->WorldToScreenPoint(centre + glm::vec3(corner.x, 0, corner.y) * 0.36f);
                matched =
                    matched || SameColour(Hue(picture.At(static_cast<int>(at.x), static_cast<int>(at.y))),
                                          Hue(expected(*cell)), 0.08f);
            }
            EXPECT_TRUE(matched) << "tile at " << centre.x << ", " << centre.z;
            ++checked;
        }
        EXPECT_GE(checked, 4);
    }

    // Under an interface element that shows (not a clear catcher of touches such as tap-to-play).
    bool Covered(glm::vec2 point) const
    {
        const SceneObject* hit = UI::PointerRouter::Raycast(host.CurrentScene(), point);
        const UI::Graphic* graphic = hit ? hit->GetComponent<UI::Graphic>() : nullptr;
        return graphic && graphic->Color().a > 0.05f;
    }

    // Text pixels (its own colour) inside a text's rectangle.
    static int TextPixels(const Picture& picture, const UI::Text& text)
    {
        const UI::Rect area = text.GetRectTransform().WorldRect();
        int count = 0;
        for (int y = std::max(0, static_cast<int>(area.YMin()));
             y < std::min(picture.height, static_cast<int>(area.YMax())); ++y)
            for (int x = std::max(0, static_cast<int>(area.XMin()));
                 x < std::min(picture.width, static_cast<int>(area.XMax())); ++x)
                count += SameColour(picture.At(x, y), text.Color(), 0.08f) ? 1 : 0;
        return count;
    }

    static Color OwnColour(const CellBehaviour& cell) { return cell.meshRenderer->ResolvedColor("_Color"); }

    // Every rail tile shows its track: the middle of its top holds pixels well darker than the
    // tile's bare corners (sleepers and steel), as a tile whose rails vanished would not.
    void ExpectRailsDrawn(const Picture& picture)
    {
        const Camera* camera = Camera::Main();
        ASSERT_NE(camera, nullptr);
        const auto light = [](const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; };
        const auto pixel = [&](glm::vec3 world)
        {
            const glm::vec3 at = camera->WorldToScreenPoint(world);
            return picture.At(static_cast<int>(at.x), static_cast<int>(at.y));
        };
        int checked = 0;
        for (const CellBehaviour* cell : host.GetAll<CellBehaviour>(false))
        {
            if (cell->Type() != CellType::Rails || cell->IsMine()) continue;
            const glm::vec3 centre = cell->Object().Position();
            if (Covered(glm::vec2(camera->WorldToScreenPoint(centre)))) continue;
            float bare = 0.0f;
            for (glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(-1, 1), glm::vec2(1, -1), glm::vec2(1, 1)})
                bare = std::max(bare, light(pixel(centre + glm::vec3(corner.x, 0, corner.y) * 0.4f)));
            int track = 0;
            for (int i = -3; i <= 3; ++i)
                for (int j = -3; j <= 3; ++j)
                    track += light(pixel(centre + glm::vec3(i, 0, j) * 0.07f)) < bare - 0.15f ? 1 : 0;
            EXPECT_GE(track, 5) << "no track drawn on the tile at " << centre.x << ", " << centre.z;
            ++checked;
        }
        EXPECT_GE(checked, 1);
    }

    TempFolder saves;
    HeadlessHost host;
};
} // namespace

TEST_F(GameScreenshotTest, MainMenuShowsTheBoardTheLevelLabelAndTheStoreButton)
{
    REQUIRE_OFFSCREEN(renderer, 540, 960);
    const Picture picture = Shoot(*renderer, "main-menu.png");
    ExpectTileColours(picture, OwnColour);
    EXPECT_GT(TextPixels(picture, *Pomora::UILevelNumberText::levelNumberText), 300);
    const auto* menu = Core::UIController::GetPage<Pomora::UIMainMenu>();
    const UI::Rect store = UI::RectTransform::Ensure(menu->storeButton->Object()).WorldRect();
    const Color face = menu->storeButton->GetComponent<UI::Image>()->Color();
    EXPECT_TRUE(SameColour(
        picture.At(static_cast<int>(store.XMin() + 12), static_cast<int>(store.Center().y)), face, 0.06f));
}

TEST_F(GameScreenshotTest, MidPlayTheTilesKeepTheirColoursAndTheLabelStays)
{
    REQUIRE_OFFSCREEN(renderer, 540, 960);
    host.Drag({270, 480}, {270, 630}, 4); // the first touch starts play
    host.Step(60);
    const Picture picture = Shoot(*renderer, "game-scene.png");
    // Path and static tiles differ, and each shows its own.
    EXPECT_FALSE(SameColour(Hue(Pomora::Orevane::ColorsController::PathColor()),
                            Hue(Pomora::Orevane::ColorsController::StaticColor()), 0.08f));
    ExpectTileColours(picture, OwnColour);
    EXPECT_GT(TextPixels(picture, *Pomora::UILevelNumberText::levelNumberText), 300);
}

TEST_F(GameScreenshotTest, TheLevelCompletePageShowsOverAFadedBoard)
{
    REQUIRE_OFFSCREEN(renderer, 540, 960);
    host.Drag({270, 480}, {420, 480}, 4); // solves the first level
    auto* page = Core::UIController::GetPage<Pomora::UIComplete>();
    ASSERT_TRUE(host.StepUntil([&] { return page->IsPageDisplayed(); }, 120));
    host.StepSeconds(1.2f); // the reward has counted up and the coins are flying
    const Picture picture = Shoot(*renderer, "level-complete.png");
    EXPECT_GT(TextPixels(picture, *page->levelText), 150);
    EXPECT_EQ(page->levelText->GetText(), "关卡 1");
    // The board has faded to the ground colour.
    ExpectTileColours(picture,
                      [](const CellBehaviour&) { return Pomora::Orevane::ColorsController::GroundColor(); });
}

// The solve, pictured: the tiles celebrate with their track on them, the completion page, the
// middle of the second between the boards and the next board's first frame. A restart pressed
// during the celebration does nothing, and the next board comes up with all its track.
TEST_F(GameScreenshotTest, TheSolvePicturedFromTheWinningSwipeToTheNextBoard)
{
    REQUIRE_OFFSCREEN(renderer, 540, 960);
    host.Drag({270, 480}, {420, 480}, 4); // solves the first level
    int frame = 0;
    for (int shot : {3, 10, 20})
    {
        host.Step(shot - frame);
        frame = shot;
        ExpectRailsDrawn(Shoot(*renderer, ("solve-frame-" + std::to_string(shot) + ".png").c_str()));
    }
    auto* game = Core::UIController::GetPage<Pomora::UIGame>();
    host.Click(UI::RectTransform::Ensure(game->reloadButton->Object()).WorldRect().Center());

    auto* page = Core::UIController::GetPage<Pomora::UIComplete>();
    ASSERT_TRUE(host.StepUntil([&] { return page->IsPageDisplayed(); }, 120));
    host.StepSeconds(0.6f);
    Shoot(*renderer, "solve-complete-page.png");
    ASSERT_TRUE(host.StepUntil([&] { return !page->IsPageDisplayed(); }, 600));
    host.StepSeconds(0.5f);
    Shoot(*renderer, "solve-between-boards.png");
    using Pomora::Orevane::GameController;
    ASSERT_TRUE(host.StepUntil([] { return GameController::CurrentLevelIndex() == 1; }, 120));
    Shoot(*renderer, "solve-next-board-first-frame.png");
    host.StepSeconds(1.0f);
    const Picture next = Shoot(*renderer, "solve-next-board.png");
    ExpectRailsDrawn(next);
    ExpectTileColours(next, OwnColour);
}

TEST_F(GameScreenshotTest, TheShadowMapIsDrawnAgainWhenTheCartMovesAndNotWhileTheBoardWaits)
{
    REQUIRE_OFFSCREEN(renderer, 540, 960);
    auto redraws = [&] { return renderer->Drawing().ShadowMapRedraws(); };
    renderer->Draw(host.CurrentScene());
    const int waiting = redraws();
    for (int frame = 0; frame < 3; ++frame)
    {
        host.Step();
        renderer->Draw(host.CurrentScene());
    }
    EXPECT_EQ(redraws(), waiting);

    const SceneObject* cart = host.Find("Cart");
    ASSERT_NE(cart, nullptr);
    const glm::vec3 parked = cart->Position();
    host.Drag({270, 480}, {420, 480}, 4); // solves the first level: the cart sets off
    renderer->Draw(host.CurrentScene());
    ASSERT_TRUE(host.StepUntil([&] { return cart->Position() != parked; }, 600));
    int moving = 0;
    for (int frame = 0; frame < 3; ++frame)
    {
        const int before = redraws();
        const glm::vec3 was = cart->Position();
        host.Step();
        renderer->Draw(host.CurrentScene());
        if (cart->Position() == was) continue;
        ++moving;
        EXPECT_EQ(redraws(), before + 1) << "frame " << frame;
    }
    EXPECT_GT(moving, 0);
}

// Frames after the first redraw only the part of the kept 3D layer round what moved, changed
// colour or hid (the cart and its shadow, the fading tiles, the scenery): each must be the frame
// a renderer drawing it whole would make.
TEST_F(GameScreenshotTest, ACompletionDrawnOverTheKeptLayerIsTheSameAsEachFrameDrawnWhole)
{
    REQUIRE_OFFSCREEN(kept, 540, 960);
    auto whole = MakeOffscreen(540, 960, offscreenError);
    ASSERT_NE(whole, nullptr) << offscreenError;
    const auto list = [&] { return CollectDrawList(host.CurrentScene(), 540, 960); };
    kept->Draw(list());
    host.Drag({270, 480}, {420, 480}, 4); // solves the first level
    int compared = 0;
    for (int frame = 1; frame <= 150; ++frame)
    {
        host.Step();
        const DrawList now = list();
        kept->Draw(now);
        if (frame % 15 != 0) continue;
        whole->Draw(DrawList{}); // forgets its layer: the next frame is drawn whole
        whole->Draw(now);
        const Picture a = Capture(*kept), b = Capture(*whole);
        int differing = 0;
        for (std::size_t i = 0; i < a.rgba.size(); ++i)
            differing += std::abs(a.rgba[i] - b.rgba[i]) > 2 ? 1 : 0;
        EXPECT_EQ(differing, 0) << "frame " << frame;
        ++compared;
    }
    EXPECT_GT(kept->Drawing().SceneRedraws(), 100) << "the scene did not change while it was compared";
    EXPECT_EQ(compared, 10);
}

TEST_F(GameScreenshotTest, EverySkinLooksDifferent)
{
    REQUIRE_OFFSCREEN(renderer, 540, 960);
    using Pomora::Store::StoreController;
    const auto& skins = StoreController::GetProducts(StoreController::GetTab(0));
    ASSERT_GE(skins.size(), 2u);
    std::vector<Color> grounds;
    for (Pomora::Store::ProductData* skin : skins)
    {
        SCOPED_TRACE(skin->name);
        if (skin->isDummy) continue;
        ASSERT_TRUE(StoreController::BuyProduct(skin, true, true));
        host.StepSeconds(1.0f); // rebuilt, faded in, scenery popped up
        const Picture picture = Shoot(*renderer, ("skin-" + skin->name + ".png").c_str());
        ExpectTileColours(picture, OwnColour);
        // The ground beside the board shows the skin's ground colour.
        const Camera* camera = Camera::Main();
        const glm::vec3 beside = camera->WorldToScreenPoint({-1.5f, 0.0f, 0.0f});
        const Color ground = Pomora::Orevane::ColorsController::GroundColor();
        bool found = false;
        for (int dy = -30; dy <= 30 && !found; dy += 6)
            found = SameColour(Hue(picture.At(static_cast<int>(beside.x), static_cast<int>(beside.y) + dy)),
                               Hue(ground), 0.1f);
        EXPECT_TRUE(found) << "no ground colour beside the board";
        for (const Color& other : grounds)
            EXPECT_FALSE(SameColour(other, ground, 0.05f)) << "two skins share a ground colour";
        grounds.push_back(ground);
    }
}

// With only the ground drawn, everything beyond the board's far edge up to the frame's top is the
// ground's own lit colour: no slab's wall shows through at a seam or past a slab's end.
// On the first level (3 x 3) and on a wide one (8 x 10), where the left slab's shadow on the deep
// floor below its edge drew a line through the meadow.
TEST_F(GameScreenshotTest, TheGroundBeyondTheBoardShowsNoSeams)
{
    REQUIRE_OFFSCREEN(renderer, 540, 960);
    const std::filesystem::path wide = saves.Path() / "wide";
    std::filesystem::create_directories(wide);
    std::filesystem::copy_file(std::filesystem::path(RAIL_SOURCE_DIR) / "Content/Levels/level150.json",
                               wide / "level150.json");
    std::ofstream(wide / "levels.json") << R"(["level150.json"])";
    for (const char* board : {"first", "wide"})
    {
        SCOPED_TRACE(board);
        if (board == std::string("wide"))
        {
            TearDown();
            Storage::SetFolder(saves.Path());
            Boot(wide / "levels.json");
        }
        for (MeshRenderer* mesh : host.GetAll<MeshRenderer>(false))
        {
            const SceneObject* parent = mesh->Object().Parent();
            if (!parent || parent->Name() != "Ground") mesh->SetEnabled(false);
        }
        for (UI::Graphic* graphic : host.GetAll<UI::Graphic>(false))
            graphic->SetEnabled(false);
        host.Step();
        renderer->Draw(host.CurrentScene());
        renderer->SavePng(PictureFolder() / (std::string("ground-only-") + board + ".png"));
        const Picture picture = Capture(*renderer);
        const auto& level = Pomora::Orevane::LevelController::instance->level;
        const float far = static_cast<float>(level.size.y) - 0.5f;
        const int boardTop =
            static_cast<int>(Camera::Main()->WorldToScreenPoint({(level.size.x - 1) / 2.0f, 0.0f, far}).y) + 4;
        const Color ground = picture.At(picture.width / 2, picture.height - 1);
        int odd = 0;
        for (int y = boardTop; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                odd += !SameColour(picture.At(x, y), ground, 0.02f);
        EXPECT_EQ(odd, 0) << "pixels off the ground colour above y " << boardTop;
    }
}

TEST_F(GameScreenshotTest, TheSettingsWindowShowsBothSwitchesOverTheStartScreen)
{
    REQUIRE_OFFSCREEN(renderer, 540, 960);
    auto* panel = host.CurrentScene().FindObjectOfType<Core::SettingsPanel>();
    host.Click(UI::RectTransform::Ensure(panel->button->Object()).WorldRect().Center());
    host.StepSeconds(0.3f);
    host.Click(UI::RectTransform::Ensure(panel->vibration.button->Object()).WorldRect().Center());
    host.StepSeconds(0.3f);
    ASSERT_TRUE(Core::SettingsPanel::IsWindowOpen());
    const Picture picture = Shoot(*renderer, "settings.png");
    for (const Core::SettingsToggle* toggle : {&panel->sound, &panel->vibration})
    {
        EXPECT_GT(TextPixels(picture, *toggle->caption), 20) << toggle->caption->GetText();
        const UI::Rect track = toggle->track->GetRectTransform().WorldRect();
        // The end of the track the knob left shows its colour.
        const bool on = toggle->caption->GetText() == "开";
        const int x = static_cast<int>(on ? track.XMin() + 8 : track.XMax() - 8);
        EXPECT_TRUE(SameColour(picture.At(x, static_cast<int>(track.Center().y)),
                               on ? toggle->onColor : toggle->offColor, 0.06f));
    }
    EXPECT_EQ(panel->vibration.caption->GetText(), "关");
}

// The hint button while its answer is searched (…) and the hint it then shows; and the hint
// after that one followed, shown at once, the button never busy.
TEST_F(GameScreenshotTest, TheHintButtonIsBusyWhileItsAnswerIsSearchedAndNotWhenItIsKnown)
{
    REQUIRE_OFFSCREEN(renderer, 540, 960);
    using Pomora::Orevane::HintController;
    HintController& hints = *HintController::instance;
    auto* game = Core::UIController::GetPage<Pomora::UIGame>();
    auto press = [&]
    {
        host.Click(UI::RectTransform::Ensure(game->hintButton->Object()).WorldRect().Center());
        host.Step();
    };
    Pomora::Orevane::GameController::SetCoins(100);
    ASSERT_EQ(hints.FewestSwipes(), 1); // the start's answer is in
    host.Drag({270, 480}, {120, 480}, 4); // away from the one swipe that solves
    host.Step(30);

    press();
    ASSERT_TRUE(hints.IsBusy());
    const Picture busy = Shoot(*renderer, "hint-busy.png");
    EXPECT_GT(TextPixels(busy, *hints.hintCaption), 20);
    ASSERT_TRUE(host.StepUntil([&] { return !hints.IsBusy(); }, 600));
    host.Step(10);
    ASSERT_TRUE(hints.IsShowing());
    const Picture shown = Shoot(*renderer, "hint-shown.png");
    EXPECT_GT(TextPixels(shown, *hints.hintCaption), 100);

    host.Drag({270, 480}, {420, 480}, 4); // as the hint says
    host.Step(30);
    press();
    EXPECT_FALSE(hints.IsBusy());
    ASSERT_TRUE(hints.IsShowing());
    host.Step(10);
    Shoot(*renderer, "hint-known.png");
}

// While the board fades, the route's lights read as lit in every skin: a glow of the tile's own
// colour, warmer than it and lighter than the ground the board fades to (a grey glow added on top
// washed them out to a pale grey, colder than the tile).
TEST_F(GameScreenshotTest, TheRouteLightsGlowWarmInEverySkin)
{
    REQUIRE_OFFSCREEN(renderer, 540, 960);
    using Pomora::Orevane::ColorsController;
    using Pomora::Orevane::LevelController;
    using Pomora::Orevane::PathHighlight;
    using Pomora::Store::StoreController;
    const auto luma = [](const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; };
    const auto litWarm = [&](const Color& c)
    {
        const Color tile = ColorsController::PathColor(), ground = ColorsController::GroundColor();
        return c.r - c.b > tile.r - tile.b + 0.1f && luma(c) > luma(ground) + 0.03f;
    };
    const auto& skins = StoreController::GetProducts(StoreController::GetTab(0));
    for (Pomora::Store::ProductData* skin : skins)
    {
        SCOPED_TRACE(skin->name);
        if (skin->isDummy) continue;
        Pomora::Orevane::GameController::SetCurrentLevelDev(0); // choosing the skin rebuilds the first
        ASSERT_TRUE(StoreController::BuyProduct(skin, true, true));
        host.StepSeconds(1.0f);
        host.Drag({270, 480}, {420, 480}, 4); // solves the first level
        ASSERT_TRUE(host.StepUntil([] { return LevelController::IsLevelCompleting(); }, 60));
        host.StepSeconds(0.5f); // the first light has grown, the cart sets off towards it
        const Picture picture = Shoot(*renderer, ("solve-route-lit-" + skin->name + ".png").c_str());
        // The track check looks for dark track on light tiles, as the first skin's are.
        if (skin == skins.front()) ExpectRailsDrawn(picture);
        const Camera* camera = Camera::Main();
        int checked = 0;
        for (const PathHighlight* light : host.GetAll<PathHighlight>(false))
        {
            const glm::vec3 centre = light->Object().Position();
            if (light->renderers.front()->Object().LossyScale().x < 0.95f ||
                Covered(glm::vec2(camera->WorldToScreenPoint(centre))))
                continue; // still popping up, or under the completion page
            bool warm = false;
            for (glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(-1, 1), glm::vec2(1, -1), glm::vec2(1, 1)})
            {
                const glm::vec3 at = camera->WorldToScreenPoint(centre + glm::vec3(corner.x, 0, corner.y) * 0.3f);
                warm = warm || litWarm(picture.At(static_cast<int>(at.x), static_cast<int>(at.y)));
            }
            EXPECT_TRUE(warm) << "the light at " << centre.x << ", " << centre.z << " does not read as lit";
            ++checked;
        }
        EXPECT_GE(checked, 1);
        ASSERT_TRUE(host.StepUntil([] { return LevelController::IsWaitingForMove(); }, 600));
    }
}

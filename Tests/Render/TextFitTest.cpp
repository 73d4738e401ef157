/*
 * Plays through the game scene in a headless host, by clicks and a swipe, and after each step has
 * the texts on screen measured against their boxes. The walk runs once for each pairing of
 * language and screen size, and each screen is reached from the one before it, so the order of the
 * steps matters. SetUp points the global texts, storage and ad network at a fresh state before the
 * scene boots, and TearDown takes them down again. A separate test feeds the layout directly with
 * boxes that are too small, to pin down how far text may shrink.
 */
#include "Core/Localization/Texts.h"
#include "Core/Save/SaveController.h"
#include "Core/UI/SettingsPanel.h"
#include "Core/UI/UIController.h"
#include "Engine/Headless/HeadlessHost.h"
#include "Engine/SceneManager.h"
#include "Engine/Storage/Storage.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Extra Components/Modules/Store/Scripts/ProductData.h"
#include "Extra Components/Modules/Store/Scripts/UI/UIStoreItem.h"
#include "Extra Components/Modules/Store/Scripts/UI/UIStoreItemsGrid.h"
#include "Extra Components/Modules/Store/Scripts/UI/UIStorePage.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/GameController.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/HintController.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/LevelController.h"
#include "Project Data/Game/Scripts/UI/UIComplete.h"
#include "Project Data/Game/Scripts/UI/UIGame.h"
#include "Project Data/Game/Scripts/UI/UIMainMenu.h"
#include "Scenes/GameScene.h"
#include "Scenes/Models/BoardModels.h"
#include "Scripts/AdNetwork.h"
#include "Scripts/AdService.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/TextFit.h"

#include <optional>
#include <tuple>

namespace
{
using Core::Language;

// Every screen of the game scene, in each language at the smallest and the default phone size:
// no text runs past its box. The English pictures are kept for a person to look at.
class TextFitTest : public ::testing::TestWithParam<LanguageAndSize>
{
protected:
    // The order matters: language, save folder and ad network are settled before Boot, so that the
    // scene starts with them, and the scene is registered before it is booted by name.
    void SetUp() override
    {
        std::tie(language, width, height) = GetParam();
        Core::Texts::Configure(language, Language::Chinese);
        // A temporary folder for each test keeps saved progress or coins from one run out of the
        // next.
        Engine::Storage::SetFolder(saves.Path());
        AdNetwork::Instance().Reset();
        Scenes::Models::RegisterModels();
        Engine::HostOptions options;
        options.width = width;
        options.height = height;
        // Built here and not as a plain member, because its size comes from the test's parameters.
        host.emplace(options);
        Scenes::RegisterGameScene({std::filesystem::path(RAIL_SOURCE_DIR) / "Tests/Game/Levels/three_levels.json", {}, {}});
        ASSERT_TRUE(host->Boot("GameScene"));
        host->StepSeconds(1.0f);
        std::string error;
        // Stays null for the other languages and where no renderer can be made; Check hands the
        // null on, and a picture isn't required for the test to go on.
        if (language == Language::English) renderer = MakeOffscreen(width, height, error);
    }
    // Scene and saves go down while storage and host are still there. Storage is closed before the
    // fixture's members are destroyed, the temporary folder among them.
    void TearDown() override
    {
        Engine::SceneManager::Reset();
        Core::SaveController::Shutdown();
        Engine::Storage::Close();
        host.reset();
        // Clears the language set for this test, since the texts outlive the fixture.
        Core::Texts::Configure(std::nullopt, Language::Chinese);
    }

    // Clicks the middle of the button's rectangle through the host's input instead of calling its
    // handler, then steps once so that the click takes effect.
    void Press(const Engine::UI::Button& button)
    {
        host->Click(Engine::UI::RectTransform::Ensure(button.Object()).WorldRect().Center());
        host->Step();
    }
    // The name must be that of an object in the scene with a Button on it, as both lookups are
    // dereferenced directly.
    Engine::UI::Button& Named(const char* name) const
    {
        return *host->Find(name)->GetComponent<Engine::UI::Button>();
    }
    // Every text on screen fits its box; the picture of it is kept.
    void Check(const std::string& screen) { ExpectTextsFit(host->CurrentScene(), GetParam(), screen, renderer.get()); }

    Language language = Language::Chinese;
    int width = 0;
    int height = 0;
    // Declared before the host and so destroyed after it.
    TempFolder saves;
    std::optional<Engine::HeadlessHost> host;
    std::unique_ptr<Engine::GL::OffscreenRenderer> renderer;
};

// One long walk, since a screen depends on what was pressed earlier. The waits between a press and
// its check give the screen time to settle before it is measured.
TEST_P(TextFitTest, NoTextRunsPastItsBoxOnAnyScreen)
{
    Check("start");

    auto* settings = host->CurrentScene().FindObjectOfType<Core::SettingsPanel>();
    Press(*settings->button);
    host->StepSeconds(0.4f);
    Check("settings");
    // The same button closes the panel again, leaving the start screen free for the next press.
    Press(*settings->button);
    host->StepSeconds(0.4f);

    Press(Named("LeaderboardButton"));
    host->StepSeconds(1.0f);
    Check("leaderboard");
    Press(Named("LeaderboardClose"));

    auto& menu = *Core::UIController::GetPage<Pomora::UIMainMenu>();
    auto& store = *Core::UIController::GetPage<Pomora::Store::UIStorePage>();
    Press(*menu.storeButton);
    host->StepSeconds(1.0f);
    // A skin out of reach says why.
    for (auto* cell : store.storeGrid->StoreItemsList())
        if (!cell->Data()->IsUnlocked() && !cell->Data()->IsDummy())
        {
            // One locked skin is enough; placeholder cells are passed over, as they are no skins
            // to unlock.
            Press(*cell->button);
            break;
        }
    host->StepSeconds(0.2f);
    Check("store");

    Press(*store.coinsForAdsButton);
    host->StepSeconds(1.0f);
    Check("video");
    // Eight seconds after the press in all, counting the one before the last check.
    host->StepSeconds(7.0f);
    Check("banner");

    // Switched on before the load is asked for, so that this load fails and the next press finds
    // no video to show.
    AdNetwork::Instance().SetLoadsFail(true);
    AdService::Find(store)->LoadRewardAd();
    host->Step(2);
    Press(*store.coinsForAdsButton);
    host->Step(10);
    Check("no-video");
    // The network is shared, so loads are let through again before the walk goes on to the hint
    // offer.
    AdNetwork::Instance().SetLoadsFail(false);
    Press(*store.closeButton);
    host->StepSeconds(1.5f);

    // The first press on the board starts the level.
    host->Click({width * 0.5f, height * 0.5f});
    host->StepSeconds(1.0f);
    auto& game = *Core::UIController::GetPage<Pomora::UIGame>();
    game.ShowInGameButtons();
    game.ShowGoldTutorialPanel();
    host->Step();
    Check("play-gold");
    // Takes the gold panel away first, so that the mines panel is measured alone.
    game.HideAllTutorials();
    game.ShowMinesTutorialPanel();
    host->Step();
    Check("play-mines");
    game.HideAllTutorials();
    // Too few coins for a hint: the offer of a video instead.
    Pomora::Orevane::GameController::SetCoins(0);
    Press(*game.hintButton);
    host->StepSeconds(0.5f);
    Check("hint-offer");
    // Closed so that the swipe below reaches the board.
    Press(*Pomora::Orevane::HintController::instance->closeOfferButton);
    host->StepSeconds(0.5f);

    // One swipe right solves the first level.
    const glm::vec2 middle(width * 0.5f, height * 0.5f);
    // Starts at the centre and moves 150 pixels right, spread over 4 steps, at each screen size.
    host->Drag(middle, middle + glm::vec2(150.0f, 0.0f), 4);
    // Waits at most 600 steps. The page is tested for null before its object is asked whether it
    // is active, and a timeout ends the test here instead of measuring the wrong screen.
    ASSERT_TRUE(host->StepUntil([] { return Core::UIController::GetPage<Pomora::UIComplete>() &&
                                            Core::UIController::GetPage<Pomora::UIComplete>()->Object().ActiveSelf(); },
                                600));
    host->StepSeconds(1.0f);
    Check("complete");
}

// Each pairing becomes a test with its own name, so a failure tells the language and size.
INSTANTIATE_TEST_SUITE_P(LanguagesAndSizes, TextFitTest, LanguagesAndSizes(), LanguageAndSizeName);

} // namespace

namespace
{
// Laid out in the game's font: what a box too small for its text makes of it.
TEST(TextShrink, ATextTooLongForItsBoxShrinksWithinItsFloorAndNeverCutsAWord)
{
    // size is where the layout starts and floor the smallest it may go to; lines is the expected
    // count once the text fits.
    struct Case
    {
        const char* text;
        int size, floor;
        float width, height;
        bool fits;
        int lines;
    } cases[] = {
        {"滑动方块，连通轨道", 46, 28, 540, 90, true, 1},
        {"Vibration", 54, 32, 220, 100, true, 1},
        // Room for two lines: it wraps at a space rather than shrinking far.
        {"Slide the tiles to join the track", 46, 28, 420, 130, true, 2},
        // No size down to the floor holds the word: reported, not hidden.
        {"Incomprehensibilities", 40, 30, 120, 200, false, 0},
        {"Way too long for this box at all", 40, 36, 200, 50, false, 0},
    };
    // Each row goes through the same request. The size has to stay between floor and size even
    // when nothing fits: the 120-wide box must report a misfit at 30 or more, not go smaller.
    for (const Case& c : cases)
    {
        Engine::TextLayoutRequest request;
        request.text = c.text;
        request.pixelSize = c.size;
        request.minPixelSize = c.floor;
        request.boxWidth = c.width;
        request.boxHeight = c.height;
        const Engine::TextLayout layout = Engine::LayoutText(Engine::Fonts::Default(), request);
        EXPECT_EQ(layout.Fits(c.width, c.height), c.fits) << c.text;
        EXPECT_GE(layout.pixelSize, c.floor) << c.text;
        EXPECT_LE(layout.pixelSize, c.size) << c.text;
        // Lines are compared only for texts that fit, so the 0 in the last two rows is never used.
        if (c.fits) EXPECT_EQ(layout.lines, c.lines) << c.text;
    }
    Engine::TextLayoutRequest fits;
    fits.text = "设置";
    fits.pixelSize = 44;
    fits.minPixelSize = 26;
    fits.boxWidth = 150;
    fits.boxHeight = 150;
    // Two characters at 44 are about 88 wide, well inside 150, so the floor of 26 must play no
    // part.
    EXPECT_EQ(Engine::LayoutText(Engine::Fonts::Default(), fits).pixelSize, 44) << "a text that fits keeps its size";
}
} // namespace

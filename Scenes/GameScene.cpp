/*
 * Builds the game scene in code: RegisterGameScene hands the scene manager a builder, and when
 * that runs, Build creates the objects one after another and joins their components by pointer.
 * Order matters throughout. Sprites and skin templates are registered before anything looks them
 * up, and children of the canvas are created from back to front, so a later one covers an earlier
 * one. Content that the settings leave unnamed is read from the content folder. Levels and the
 * store catalogue are treated differently on failure: bad levels end the build, while a bad
 * catalogue is logged and the build goes on.
 */
#include "Scenes/GameScene.h"

#include "Core/Audio/AudioController.h"
#include "Core/Currencies/CurrenciesController.h"
#include "Core/Default Modules/UI Manager/CurrencyCloud.h"
#include "Core/Localization/Texts.h"
#include "Core/UI/CurrencyUIPanelSimple.h"
#include "Core/UI/GameLoading.h"
#include "Core/UI/UIController.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Log.h"
#include "Engine/Render/Texture.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Extra Components/Modules/Store/Scripts/StoreController.h"
#include "Extra Components/Modules/Store/Scripts/StoreDatabase.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/CameraController.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/GameController.h"
#include "Project Data/Game/Scripts/GamePlay/Game/TapToPlayButton.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelFile.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelsDatabase.h"
#include "Project Data/Game/Scripts/UI/UIComplete.h"
#include "Project Data/Game/Scripts/UI/UIGame.h"
#include "Project Data/Game/Scripts/UI/UILevelNumberText.h"
#include "Project Data/Game/Scripts/UI/UIMainMenu.h"
#include "Scenes/Ads/AdScreens.h"
#include "Scenes/Board/Board.h"
#include "Scenes/GameUi.h"
#include "Scenes/HintUi.h"
#include "Scenes/LeaderboardUi.h"
#include "Scenes/Palette.h"
#include "Scenes/SaveNotice.h"
#include "Scenes/SettingsUi.h"
#include "Scenes/Sounds/Sounds.h"
#include "Scenes/Store/StoreUi.h"
#include "Scripts/AdService.h"
#include "Scripts/DeploymentSettings.h"
#include "Scripts/MyAds.h"
#include "Scripts/phb/MyPHB.h"

#include <cmath>
#include <cstdlib>
#include <memory>

namespace Scenes
{

using Engine::Color;
using Ui::Place;
using namespace Palette;

namespace
{

using Ui::COIN_SPRITE;
using Ui::CoinIcon;
using Ui::CoinPill;

// The start screen keeps to a strip along the top (buttons, level number, a hint) and one along
// the foot (store, settings, the other hint, the banner); the camera frames the board between.
constexpr float TOP_STRIP = 470.0f;
// In canvas units: of the 1920 reference height, 470 above and 520 below leave 930 for the board.
// The items placed in the strips are measured to fit inside them, so changing either value means
// checking those offsets too.
constexpr float FOOT_STRIP = 520.0f;

// The assets the scene's components point at, owned by the scene.
class SceneAssets : public Engine::Component
{
public:
    // GameController receives a raw pointer to this database, so it must live as long as that
    // controller. Build puts both components on the same object.
    std::unique_ptr<Pomora::Orevane::LevelsDatabase> levels;
};

// A gold coin with a darker rim and a glint, drawn once.
void RegisterCoinSprite()
{
    // A name that is already registered keeps its first picture, so calling this again is
    // harmless.
    if (Engine::SpriteRegistry::Contains(COIN_SPRITE)) return;
    Engine::SpriteRegistry::RegisterBuilder(
        COIN_SPRITE,
        []
        {
            constexpr int size = 64;
            // Zeroed pixels are fully transparent, so those skipped outside the circle need no
            // further work.
            std::vector<std::uint8_t> rgba(size * size * 4, 0);
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                {
                    // Maps pixel centres to the range -1 to 1: with 64 pixels, x = 0 gives about
                    // -0.984 and x = 63 about 0.984, which makes the coin symmetrical.
                    float dx = (x + 0.5f) / size * 2.0f - 1.0f, dy = (y + 0.5f) / size * 2.0f - 1.0f;
                    float r = std::sqrt(dx * dx + dy * dy);
                    if (r > 1.0f) continue;
                    Color c = r > 0.8f ? Color::Hex(0xD68910) : Color::Hex(0xF7C948);
                    // The glint is a diagonal band around the line dx + dy = -0.5; the point
                    // (-0.25, -0.25) lies on its middle. The test on r keeps it off the rim.
                    if (r < 0.8f && std::abs(dx + dy + 0.5f) < 0.12f) c = Color::Hex(0xFFF3B0);
                    std::uint8_t* p = &rgba[static_cast<std::size_t>((y * size + x) * 4)];
                    p[0] = static_cast<std::uint8_t>(c.r * 255);
                    p[1] = static_cast<std::uint8_t>(c.g * 255);
                    p[2] = static_cast<std::uint8_t>(c.b * 255);
                    // Alpha is full until r passes about 0.984 and then falls to zero at the edge,
                    // a fade about half a pixel wide that smooths the outline. At r = 0.99 it is
                    // 0.64, stored as 163.
                    p[3] = static_cast<std::uint8_t>(std::clamp((1.0f - r) * 64.0f, 0.0f, 1.0f) * 255);
                }
            return Engine::Sprite{COIN_SPRITE, Engine::Texture2D::Create(size, size, std::move(rgba))};
        });
}

Engine::SceneObject& Page(Engine::Scene& scene, const std::string& name, Engine::SceneObject& parent)
{
    return Ui::Stretch(scene, name, parent);
}

// The panel hangs by its top edge, so it spans 345 to 455 units below the top of the page and
// stays inside TOP_STRIP. It is returned inactive; the caller keeps the reference so that it can
// be switched on later.
Engine::SceneObject& Hint(Engine::Scene& scene, const std::string& name, Engine::SceneObject& parent,
                          const std::string& text)
{
    // Under the level label, at the foot of the top strip.
    Engine::SceneObject& panel =
        Ui::Rect(scene, name, parent, {{0.5f, 1.0f}, {0.0f, -345.0f}, {860.0f, 110.0f}});
    Ui::Panel(panel, SHADE, 55.0f).SetRaycastTarget(false);
    Ui::Label(scene, panel, text, 46, Color::White());
    panel.SetActive(false);
    return panel;
}

// The page component holds plain pointers to children of its own object. The texts passed here are
// language keys, not finished words.
Pomora::UIGame& BuildGamePage(Engine::Scene& scene, Engine::SceneObject& ui, int hintPrice)
{
    Engine::SceneObject& object = Page(scene, "UIGame", ui);
    auto& page = object.AddComponent<Pomora::UIGame>();
    page.reloadButton = &Ui::Button(scene, "ReloadButton", object,
                                    {{0.0f, 1.0f}, {40.0f, -60.0f}, {220.0f, 110.0f}}, BLUE, "game.reload", 48);
    page.skipButton = &Ui::Button(scene, "SkipButton", object,
                                  {{1.0f, 1.0f}, {-40.0f, -60.0f}, {220.0f, 110.0f}}, GREEN, "game.skip", 48);
    // Both start hidden, as the undo and hint buttons do in BuildUndoAndHint, so the page opens
    // without buttons until they are activated.
    page.reloadButton->Object().SetActive(false);
    page.skipButton->Object().SetActive(false);
    page.goldTutorialPanel = &Hint(scene, "GoldTutorial", object, "game.goldHint");
    page.minesTutorialPanel = &Hint(scene, "MinesTutorial", object, "game.minesHint");
    // Runs last so that the hint offer, created as the page's last child, covers the buttons and
    // tutorial panels made above.
    BuildUndoAndHint(scene, page, hintPrice);
    return page;
}

Pomora::UIMainMenu& BuildMainMenu(Engine::Scene& scene, Engine::SceneObject& ui, bool developerPanel)
{
    Engine::SceneObject& object = Page(scene, "UIMainMenu", ui);
    auto& page = object.AddComponent<Pomora::UIMainMenu>();
    // A press anywhere on the start screen that no button takes starts the level.
    Engine::SceneObject& tap = Ui::Stretch(scene, "TapToPlay", object);
    // The image is invisible but gives presses something to land on. As the page's first child it
    // lies behind the buttons, which therefore get their presses first.
    tap.AddComponent<Engine::UI::Image>(nullptr, Color::Clear());
    tap.AddComponent<Pomora::Orevane::TapToPlayButton>();

    Engine::SceneObject& coins =
        Ui::Rect(scene, "CoinsPanel", object, {{1.0f, 1.0f}, {-40.0f, -60.0f}, {320.0f, 110.0f}});
    auto& panel = coins.AddComponent<Core::CurrencyUIPanelSimple>();
    // CoinPill dresses the `coins` object itself and returns just the number's text, the part the
    // currency panel needs.
    panel.text = &CoinPill(scene, coins, "0");
    page.coinsPanel = &panel;

    page.storeButton = &Ui::Button(scene, "StoreButton", object,
                                   {{0.0f, 0.0f}, {60.0f, 200.0f}, {200.0f, 200.0f}}, ORANGE, "start.store", 52);

    // Over the row of buttons, at the top of the foot strip: on the approach track, off the board.
    Engine::SceneObject& hint =
        Ui::Rect(scene, "TapHint", object, {{0.5f, 0.0f}, {0.0f, 420.0f}, {540.0f, 90.0f}});
    // Neither the hint's panel nor its label takes presses, so pressing on the words reaches the
    // tap area behind and starts the level too.
    Ui::Panel(hint, SHADE, 50.0f).SetRaycastTarget(false);
    Ui::Label(scene, hint, "start.hint", 46, Color::White());

    Engine::SceneObject& dev =
        Ui::Rect(scene, "DevPanel", object, {{0.0f, 1.0f}, {40.0f, -60.0f}, {470.0f, 110.0f}});
    Ui::Panel(dev, SHADE, 30.0f).SetRaycastTarget(false);
    page.devPanel = &dev;
    // The panel is hidden rather than left out, so the page's pointers to the four buttons below
    // are valid whichever way the flag is set.
    dev.SetActive(developerPanel);
    // Here x is the button's left edge inside the panel. Buttons are 100 wide and set 114 apart, a
    // gap of 14; the last runs from 354 to 454 in a panel 470 wide.
    auto devButton = [&](const char* name, float x, const char* caption) {
        return &Ui::Button(scene, name, dev, {{0.0f, 0.5f}, {x, 0.0f}, {100.0f, 90.0f}}, INK, caption, 40);
    };
    BuildMenuStars(scene, page);
    page.resetButton = devButton("ResetButton", 12.0f, "dev.reset");
    page.prevButton = devButton("PrevButton", 126.0f, "<");
    page.nextButton = devButton("NextButton", 240.0f, ">");
    page.hideButton = devButton("HideButton", 354.0f, "×");
    return page;
}

// Hiding is done with a scale of zero, not with SetActive, so the object stays active and shows
// again as soon as its scale grows.
Core::UIScalableObject Scalable(Engine::SceneObject& object, bool startHidden)
{
    Core::UIScalableObject scalable(object);
    if (startHidden) object.SetLocalScale(glm::vec3(0.0f));
    return scalable;
}

Pomora::UIComplete& BuildCompletePage(Engine::Scene& scene, Engine::SceneObject& ui)
{
    Engine::SceneObject& object = Page(scene, "UIComplete", ui);
    auto& page = object.AddComponent<Pomora::UIComplete>();

    // Below the top strip, clear of the small level label as it shrinks away.
    Engine::SceneObject& title =
        Ui::Rect(scene, "LevelText", object, {{0.5f, 1.0f}, {0.0f, -560.0f}, {900.0f, 140.0f}});
    page.levelText = &title.AddComponent<Engine::UI::Text>("", 104, Color::White());
    page.levelText->SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    page.levelText->SetShadow(true);

    Engine::SceneObject& done =
        Ui::Rect(scene, "RewardText", object, {{0.5f, 1.0f}, {0.0f, -690.0f}, {900.0f, 110.0f}});
    // This text is a language key, so it goes through Localized; the level text above starts empty
    // and is left to be filled in.
    page.rewardText =
        &Ui::Localized(done.AddComponent<Engine::UI::Text>("complete.done", 76, Color::Hex(0xFFE066)));
    page.rewardText->SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    page.rewardText->SetShadow(true);

    Engine::SceneObject& reward =
        Ui::Rect(scene, "RewardLabel", object, {{0.5f, 0.5f}, {0.0f, 80.0f}, {380.0f, 150.0f}});
    Ui::Panel(reward, CREAM, 75.0f).SetRaycastTarget(false);
    CoinIcon(scene, reward, {{0.0f, 0.5f}, {30.0f, 0.0f}, {100.0f, 100.0f}});
    Engine::SceneObject& amount =
        Ui::Rect(scene, "RewardAmount", reward, {{1.0f, 0.5f}, {-40.0f, 0.0f}, {200.0f, 120.0f}});
    // A plain number rather than a key, so it skips Localized.
    page.rewardAmountText = &amount.AddComponent<Engine::UI::Text>("+0", 80, Color::Hex(0xE67E22));
    page.rewardAmountText->SetAlignment(Engine::UI::TextAnchor::MiddleRight);
    page.rewardLabel = Scalable(reward, true);

    Engine::SceneObject& coins =
        Ui::Rect(scene, "CoinsLabel", object, {{1.0f, 1.0f}, {-40.0f, -60.0f}, {320.0f, 110.0f}});
    coins.AddComponent<Core::CurrencyUIPanelSimple>().text = &CoinPill(scene, coins, "");
    // Like the reward label, the coin pill starts at scale zero, so neither is seen when the page
    // first opens.
    page.coinsLabel = Scalable(coins, true);
    // The stars go under the reward label, which spans 5 to 155 units above the page's centre; the
    // highest star begins 50 below it.
    BuildCompleteStars(scene, page);
    return page;
}

// The cloud component sits on the UI controller's object, but its floating text hangs from the
// canvas. Being created after the pages, the text appears in front of them.
void BuildCurrencyCloud(Pomora::CurrencyCloud& cloud, Engine::Scene& scene, Engine::SceneObject& canvas)
{
    Pomora::CurrencyCloud::FloatingCloudCase coins;
    coins.name = "Coins";
    // A recipe, not an object: the function runs when a coin is made from it, and looks the sprite
    // up then. The coins take no presses, so they cannot block a button they pass over.
    coins.prefab = Engine::ObjectTemplate(
        "CoinIcon",
        [](Engine::SceneObject& root)
        {
            Engine::UI::RectTransform::Ensure(root).SetSizeDelta({72.0f, 72.0f});
            root.AddComponent<Engine::UI::Image>(Engine::SpriteRegistry::Find(COIN_SPRITE))
                .SetRaycastTarget(false);
        });
    coins.collectAudioClip = Sounds::Find(Sounds::CoinCollect);
    coins.cloudRadius = 160.0f;
    // The case is moved into the list, so `coins` must be complete by now and not be used
    // afterwards.
    cloud.floatingCloudCases.push_back(std::move(coins));

    Engine::SceneObject& floating =
        Ui::Rect(scene, "FloatingText", canvas, {{0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 120.0f}});
    cloud.floatingText = &floating.AddComponent<Engine::UI::Text>("", 64, GOLD);
    cloud.floatingText->SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    cloud.floatingText->SetShadow(true);
    cloud.floatingText->SetRaycastTarget(false);
    floating.SetActive(false);
}

// Levels the game cannot play stop it here, with the one line that says which file and where.
std::unique_ptr<Pomora::Orevane::LevelsDatabase> LoadLevels(const std::filesystem::path& path)
{
    // Nothing is caught here, so an exception from Load leaves through Build and stops the scene
    // from being completed.
    return std::make_unique<Pomora::Orevane::LevelsDatabase>(Pomora::Orevane::LevelsDatabase::Load(path));
}

// On failure the reason is logged and null returned, which leaves the store controller without a
// database while the rest of the scene is still built. LoadSkinTemplates has to run first, because
// names in the catalogue are resolved against the loaded skins.
std::shared_ptr<Pomora::Store::StoreDatabase> LoadCatalogue(const std::filesystem::path& path)
{
    std::string error;
    auto loaded = Pomora::Store::StoreDatabase::Load(
        path.string(),
        [](std::string_view name)
        {
            // Skins are asked first, so a name known to both sources resolves to the skin;
            // StoreTemplate has the last word on names that are not skins.
            const Engine::ObjectTemplate* skin = SkinTemplate(std::string(name));
            return skin ? skin : StoreTemplate(name);
        },
        error);
    if (!loaded)
    {
        Engine::Log::Error("[Store Module] " + error);
        return nullptr;
    }
    return std::make_shared<Pomora::Store::StoreDatabase>(std::move(*loaded));
}

void Build(Engine::Scene& scene, const GameSceneSettings& settings)
{
    // Comes before any label is made, so that texts are created in the saved language from the
    // start.
    Core::Texts::UseSavedChoice();
    const std::filesystem::path content = ContentFolder();
    // An empty setting becomes the shipped file under the content folder, for example
    // content/Store/skins.json. A path that was given is used as it stands and is not joined to
    // that folder.
    auto path = [&](const std::filesystem::path& given, const char* shipped)
    { return given.empty() ? content / shipped : given; };
    // Must precede the pages, since CoinIcon looks the sprite up while they are being built.
    RegisterCoinSprite();
    Core::AudioController::Init(Sounds::Settings());

    // The catalogue loaded next names these skins, so swapping the two steps would leave the names
    // unresolved.
    LoadSkinTemplates(path(settings.skins, "Store/skins.json").string());
    Engine::SceneObject& store = scene.CreateObject("Store");
    store.AddComponent<Pomora::Store::StoreController>().database =
        LoadCatalogue(path(settings.storeCatalogue, "Store/catalogue.json"));

    const BoardRefs board = BuildBoard(scene);

    auto& cheer = scene.CreateObject("huanhu").AddComponent<Engine::AudioSource>();
    cheer.SetClip(Sounds::Find(Sounds::Cheer));

    Engine::SceneObject& ads = scene.CreateObject("Ads");
    ads.AddComponent<AdService>();
    ads.AddComponent<MyAds>();

    auto& currencies = scene.CreateObject("Currencies").AddComponent<Core::CurrenciesController>();
    currencies.currencies.push_back({Core::CurrencyType::Coins, COIN_SPRITE});

    Engine::SceneObject& canvas = scene.CreateObject("Canvas");
    auto& screen = canvas.AddComponent<Engine::UI::Canvas>();
    screen.SetReferenceResolution({1080.0f, 1920.0f});
    screen.SetExpand(true);
    // The strips are measured in this canvas's units, so the camera is given the canvas together
    // with them.
    board.camera->uiCanvas = &screen;
    board.camera->uiTopInset = TOP_STRIP;
    board.camera->uiBottomInset = FOOT_STRIP;
    // Parent of all the pages, so the pages share one layer of the canvas. Whatever is added to
    // the canvas later lies above that whole layer.
    Engine::SceneObject& ui = Ui::Stretch(scene, "UIController", canvas);
    auto& controller = ui.AddComponent<Core::UIController>();
    auto& cloud = ui.AddComponent<Pomora::CurrencyCloud>();
    // The hint price has no path in the settings: it comes from the content folder each time the
    // scene is built.
    BuildGamePage(scene, ui, HintPrice(content / "Settings/hints.json"));
    // The menu's reference is kept because the leaderboard is built later and needs the menu's
    // object.
    Pomora::UIMainMenu& menu = BuildMainMenu(scene, ui, settings.developerPanel);
    BuildCompletePage(scene, ui);
    BuildStorePage(scene, ui);

    // Hung from the canvas and not from a page, so hiding one page does not hide the number. It
    // spans 200 to 330 units below the top, just above the tutorial hints at 345.
    Engine::SceneObject& label =
        Ui::Rect(scene, "LevelNumber", canvas, {{0.5f, 1.0f}, {0.0f, -200.0f}, {700.0f, 130.0f}});
    auto& labelText = label.AddComponent<Engine::UI::Text>("", 88, Color::White());
    labelText.SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    labelText.SetShadow(true);
    labelText.SetRaycastTarget(false);
    label.AddComponent<Pomora::UILevelNumberText>().uIScalableObject = Scalable(label, false);

    BuildSettingsPanel(scene, canvas);

    BuildCurrencyCloud(cloud, scene, canvas);

    MyPHB& leaderboard = BuildLeaderboard(scene, canvas, menu.Object());

    // Created after the pages, label and panels so that it covers them while loading. The ad
    // screens and the save notice follow, and so can appear even over this one.
    Engine::SceneObject& loading = Ui::Stretch(scene, "LoadingScreen", canvas);
    Ui::Panel(loading, Color::Hex(0x2B2D42), 0.0f);
    Ui::Label(scene, loading, "loading", 64, Color::White());
    loading.AddComponent<Core::GameLoading>();
    BuildAdScreens(scene, canvas);
    BuildSaveNotice(scene, canvas);

    // Comes last because the controller is given pointers to the UI controller, the currencies and
    // the levels, which all have to exist first.
    Engine::SceneObject& game = scene.CreateObject("GameController");
    auto& assets = game.AddComponent<SceneAssets>();
    assets.levels = LoadLevels(path(settings.levelsDatabase, "Levels/levels.json"));
    auto& gameController = game.AddComponent<Pomora::Orevane::GameController>();
    gameController.uiController = &controller;
    // A borrowed pointer: SceneAssets keeps ownership, so replacing assets.levels later would
    // leave the controller with a dangling one.
    gameController.levelsDatabase = assets.levels.get();
    gameController.currenciesController = &currencies;
    // After the levels: content that cannot be played is the first fault to name.
    const DeploymentSettings& deployment = DeploymentSettings::Current();
    // The leaderboard and the game controller share one url1, but each is handed a different code.
    leaderboard.url1 = deployment.url1;
    leaderboard.publicCode_skll = deployment.publicCode_skll;
    gameController.url1 = deployment.url1;
    gameController.priateCode_skll = deployment.priateCode_skll;
}

} // namespace

// True for exactly "1"; unset, empty, "true" and "01" all give false. Build does not ask this
// itself but reads settings.developerPanel, so the code that registers the scene has to carry the
// answer over.
bool DeveloperPanelWanted()
{
    const char* wanted = std::getenv("RAIL_DEVELOPER");
    return wanted && std::string_view(wanted) == "1";
}

// A variable that is set but empty counts as unset. The folder is not checked for existence here,
// so a wrong one shows up when a file in it is loaded.
std::filesystem::path ContentFolder()
{
    if (const char* folder = std::getenv("RAIL_CONTENT_DIR"); folder && *folder) return folder;
    return RAIL_CONTENT_DIR;
}

// The settings are captured by value because the builder runs after this call has returned. The
// content folder, by contrast, is looked up when the scene is built.
void RegisterGameScene(GameSceneSettings settings)
{
    Engine::SceneManager::RegisterScene("GameScene",
                                        [settings](Engine::Scene& scene) { Build(scene, settings); });
}

} // namespace Scenes

/*
 * Runs the page controller, the scale effects, the settings panel and the loading screen in a
 * headless host. The test pages write what happens to them into one shared list, which is compared
 * with the expected order of events. A page reports its own opening and closing back to the
 * controller, and the controller switches the page's canvas and runs the caller's callback in
 * response. Animations advance only with host.Step(), at 60 frames a second, so 0.2 s is 12
 * frames.
 */
#include "Core/Tween/Tween.h"
#include "Core/UI/GameLoading.h"
#include "Core/UI/SettingsPanel.h"
#include "Core/UI/UIController.h"
#include "Core/UI/UIPressBounce.h"
#include "Core/UI/UIScalableObject.h"
#include "Engine/Headless/HeadlessHost.h"
#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "Engine/Storage/Storage.h"
#include "Engine/Time.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"

#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

namespace
{

// Shared by the page classes and the controller's event handlers. Pages::SetUp empties it first,
// since it outlives each test.
std::vector<std::string> calls;

// Opens at once; closes only when its 0.2 s hide animation has played.
class TestPage : public Core::UIPage
{
public:
    explicit TestPage(std::string name) : name(std::move(name)) {}
    void Initialise() override { calls.push_back(name + ".Initialise"); }
    void PlayShowAnimation() override
    {
        calls.push_back(name + ".Show");
        // The flag is set before reporting, so handlers of the opened event already see the page
        // as displayed.
        isPageDisplayed = true;
        Core::UIController::OnPageOpened(*this);
    }
    void PlayHideAnimation() override
    {
        calls.push_back(name + ".Hide");
        isPageDisplayed = false;
        // The page counts as not displayed at once, but its canvas stays enabled until this report
        // arrives 12 frames later. The call captures this, so the page has to live until then.
        Core::Tween::DelayedCall(0.2f, [this] { Core::UIController::OnPageClosed(*this); });
    }
    std::string name;
};

// Pages are looked up by type, so each page needs a class of its own even when it adds only a
// name.
class MenuPage : public TestPage
{
public:
    MenuPage() : TestPage("Menu") {}
};

class StorePage : public TestPage
{
public:
    StorePage() : TestPage("Store") {}
};

// Never added to a scene, which makes it the type that the controller cannot find.
class MissingPage : public TestPage
{
public:
    MissingPage() : TestPage("Missing") {}
};

class Pages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        calls.clear();
        Engine::Scene& scene = host.CurrentScene();
        Engine::SceneObject& canvas = scene.CreateObject("Canvas");
        controller = &canvas.AddComponent<Core::UIController>();
        scene.CreateObject("Menu", &canvas).AddComponent<MenuPage>();
        Engine::SceneObject& store = scene.CreateObject("Store", &canvas);
        store.AddComponent<StorePage>();
        // The store starts switched off to show that inactive pages are found and initialised as
        // well.
        store.SetActive(false);
        // Handlers have to be added before Init() and InitPages(), which raise these events while
        // they run. The first handler also checks that pages can be looked up by type before any
        // of them is initialised.
        controller->OnInitEnded.Add(
            this,
            [] { calls.push_back(Core::UIController::GetPage<StorePage>() ? "init end" : "no pages"); });
        controller->OnPagesInitialised.Add(this, [] { calls.push_back("pages ready"); });
        // The cast holds because every page under this canvas derives from TestPage.
        controller->OnPageOpenedEvent.Add(
            this, [](Core::UIPage& page) { calls.push_back(static_cast<TestPage&>(page).name + " opened"); });
        // Init() finds the pages and InitPages() then initialises them, so the order matters.
        controller->Init();
        controller->InitPages();
    }

    Engine::HeadlessHost host;
    Core::UIController* controller = nullptr;
};

TEST_F(Pages, InitialiseRegistersEveryPageAndLeavesThemHidden)
{
    EXPECT_EQ(calls,
              (std::vector<std::string>{"init end", "Menu.Initialise", "Store.Initialise", "pages ready"}));
    for (Core::UIPage* page : {static_cast<Core::UIPage*>(Core::UIController::GetPage<MenuPage>()),
                               static_cast<Core::UIPage*>(Core::UIController::GetPage<StorePage>())})
    {
        EXPECT_FALSE(page->IsCanvasEnabled());
        EXPECT_FALSE(page->IsPageDisplayed());
    }
}

TEST_F(Pages, ShowAndHideByTypeWithTheClosedCallbackWhenThePageSaysSo)
{
    // Drops what SetUp recorded, so the list below holds only the show and hide steps.
    calls.clear();
    Core::UIController::ShowPage<StorePage>();
    auto* store = Core::UIController::GetPage<StorePage>();
    EXPECT_TRUE(store->IsCanvasEnabled());
    EXPECT_TRUE(store->IsPageDisplayed());

    int closed = 0;
    Core::UIController::HidePage<StorePage>(
        [&]
        {
            ++closed;
            // Showing another page from inside the closed callback must work; its entries follow
            // Store.Hide in the list.
            Core::UIController::ShowPage<MenuPage>();
        });
    host.Step(11);
    EXPECT_EQ(closed, 0) << "the page has not reported closed yet";
    EXPECT_TRUE(store->IsCanvasEnabled());
    host.Step();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(store->IsCanvasEnabled());
    EXPECT_EQ(calls, (std::vector<std::string>{"Store.Show", "Store opened", "Store.Hide", "Menu.Show",
                                               "Menu opened"}));

    // The callback belonged to that hide only.
    Core::UIController::HidePage<StorePage>();
    // 30 frames are well past the 12 that the second hide needs, so a callback kept from the first
    // one would have run by now.
    host.Step(30);
    EXPECT_EQ(closed, 1);
}

TEST_F(Pages, AHiddenPageCanNeitherBeSeenNorTouched)
{
    // The store page gets a canvas, a picture and a button in the middle of the screen.
    Engine::SceneObject& store = Core::UIController::GetPage<StorePage>()->Object();
    // SetUp switched the object off. Switching it on means that only the page's hidden state can
    // block the first click.
    store.SetActive(true);
    auto& canvas = store.AddComponent<Engine::UI::Canvas>();
    // The same size as the host's screen, so {270, 480} is the centre, where the button lies.
    canvas.SetReferenceResolution({540, 960});
    Engine::SceneObject& buttonObject = host.CurrentScene().CreateObject("close", &store);
    buttonObject.AddComponent<Engine::UI::Image>();
    int clicks = 0;
    buttonObject.AddComponent<Engine::UI::Button>().onClick.Add(&clicks, [&clicks] { ++clicks; });
    host.Step();

    host.Click({270, 480});
    EXPECT_EQ(clicks, 0);
    Core::UIController::ShowPage<StorePage>();
    host.Click({270, 480});
    EXPECT_EQ(clicks, 1);
    Core::UIController::HidePage<StorePage>();
    // Lets the hide animation finish and report closed, which is what disables the canvas.
    host.Step(12);
    host.Click({270, 480});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(store.GetComponent<StorePage>()->IsActiveAndEnabled()) << "a hidden page keeps running";
}

TEST_F(Pages, AnUnknownPageIsAnErrorNotACrash)
{
    Engine::Log::SetEcho(false);
    Core::UIController::ShowPage<MissingPage>();
    // The callback must not run when there is no page to close; if it did, the test would fail.
    Core::UIController::HidePage<MissingPage>([] { FAIL(); });
    // One error for each of the two calls above. The count is read before GetPage, so that lookup
    // plays no part in it.
    EXPECT_EQ(Engine::Log::Count(Engine::LogLevel::Error), 2);
    EXPECT_EQ(Core::UIController::GetPage<MissingPage>(), nullptr);
}

class ScaleEffects : public ::testing::Test
{
protected:
    // The settings panel reads its switches from storage: this test's own.
    void SetUp() override { Engine::Storage::SetFolder(saves.Path()); }
    // Storage is closed here because TearDown runs before the fixture's members, including the
    // folder, are destroyed.
    void TearDown() override { Engine::Storage::Close(); }

    TempFolder saves;
    Engine::HeadlessHost host;
};

TEST_F(ScaleEffects, AScalableLabelPopsInAndOut)
{
    Engine::SceneObject& label = host.CurrentScene().CreateObject("label");
    // A resting scale other than 1 tells a relative target from an absolute one: the overshoot
    // must reach 2 * 1.05 = 2.1, not 1.05.
    label.SetLocalScale(glm::vec3(2.0f));
    Core::UIScalableObject scalable(label);

    int completed = 0;
    float peak = 0.0f;
    scalable.Show(false, 1.05f, 0.5f, [&] { ++completed; });
    EXPECT_FLOAT_EQ(label.LocalScale().x, 0.0f);
    // 0.5 s is 30 frames, so 29 steps stop one short of completion and still pass through the
    // peak.
    for (int frame = 0; frame < 29; ++frame)
    {
        host.Step();
        peak = std::max(peak, label.LocalScale().x);
    }
    EXPECT_EQ(completed, 0);
    host.Step();
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(peak, 2.1f);
    EXPECT_FLOAT_EQ(label.LocalScale().x, 2.0f);

    // A new call stops the running one: the interrupted hide never completes.
    int hidden = 0;
    scalable.Hide(false, 1.05f, 0.5f, [&] { ++hidden; });
    host.Step(10);
    scalable.Show(true, 1.05f, 0.5f, [&] { ++completed; });
    EXPECT_EQ(completed, 2) << "immediately calls back at once";
    // Long enough for the interrupted 30-frame hide to have ended, had it still been running.
    host.Step(60);
    EXPECT_EQ(hidden, 0);
    EXPECT_FLOAT_EQ(label.LocalScale().x, 2.0f);

    scalable.Hide(true, 1.05f, 0.5f, [&] { ++hidden; });
    EXPECT_EQ(hidden, 1);
    EXPECT_FLOAT_EQ(label.LocalScale().x, 0.0f);
}

TEST_F(ScaleEffects, SettingsPanelHidesAtOnceOrAnimatedAndABounceSettles)
{
    Engine::SceneObject& panel = host.CurrentScene().CreateObject("Settings");
    panel.AddComponent<Core::SettingsPanel>();
    host.Step();
    Core::SettingsPanel::HidePanel(true);
    EXPECT_FALSE(Core::SettingsPanel::IsPanelShown());
    EXPECT_FLOAT_EQ(panel.LocalScale().x, 0.0f);
    Core::SettingsPanel::ShowPanel();
    host.Step(20);
    EXPECT_TRUE(Core::SettingsPanel::IsPanelShown());
    EXPECT_FLOAT_EQ(panel.LocalScale().x, 1.0f);
    Core::SettingsPanel::HidePanel();
    host.Step(20);
    EXPECT_FLOAT_EQ(panel.LocalScale().x, 0.0f);

    Engine::SceneObject& button = host.CurrentScene().CreateObject("button");
    Core::UIPressBounce bounce;
    bounce.Init(button);
    bounce.Bounce();
    host.Step(3);
    EXPECT_LT(button.LocalScale().x, 1.0f);
    // Bouncing again while the button is still shrunk must not take the shrunk size as its resting
    // scale, or it would settle below 1.
    bounce.Bounce();
    host.Step(20);
    EXPECT_FLOAT_EQ(button.LocalScale().x, 1.0f);
}

TEST(LoadingScreen, GoesWhenTheGameIsReady)
{
    Engine::HeadlessHost host;
    Engine::SceneObject& screen = host.CurrentScene().CreateObject("Loading");
    screen.AddComponent<Core::GameLoading>();
    host.Step();
    EXPECT_TRUE(screen.ActiveSelf());
    EXPECT_FALSE(Core::GameLoading::IsReadyToHide());
    Core::GameLoading::MarkAsReadyToHide();
    EXPECT_TRUE(Core::GameLoading::IsReadyToHide());
    // With game time stopped, the screen can go only if its hiding runs on unscaled time.
    Engine::Time::SetTimeScale(0.0f);
    host.Step(15);
    EXPECT_FALSE(screen.ActiveSelf());
}

} // namespace

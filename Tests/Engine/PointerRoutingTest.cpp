#include "UiFixture.h"

#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Mask.h"
#include "Engine/UI/PointerRouter.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Text.h"

using namespace Engine;
using namespace Engine::UI;

namespace
{
struct TwoButtons : UiStage
{
    int a = 0, b = 0;
    Button& first = CountingButton("A", {0, 0}, {200, 100}, a);
    Button& second = CountingButton("B", {0, 200}, {200, 100}, b);
};

struct PointerRoutingTest : ::testing::Test, TwoButtons
{
};
} // namespace

TEST_F(PointerRoutingTest, PressAndReleaseOnTheSameButtonClicksItOnce)
{
    host.Click(Screen({10, 10}));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);

    // Down and up arriving in one frame still click.
    host.Press(Screen({0, 200}));
    host.Release();
    host.Step();
    EXPECT_EQ(b, 1);
}

TEST_F(PointerRoutingTest, ReleasingElsewhereClicksNothing)
{
    host.Press(Screen({0, 0}));
    host.Step();
    EXPECT_TRUE(first.Pressed());
    host.Release(Screen({0, 200}));
    host.Step();
    EXPECT_EQ(a + b, 0);
    EXPECT_FALSE(first.Pressed());

    // Sliding off and back on before releasing is still a click.
    host.Press(Screen({0, 0}));
    host.Step();
    host.MoveMouse(Screen({0, 400}));
    host.Step();
    host.Release(Screen({5, 5}));
    host.Step();
    EXPECT_EQ(a, 1);
}

TEST_F(PointerRoutingTest, TheTopMostTargetTakesThePress)
{
    // A later sibling lies on top; a label inside a button passes the press to its button.
    int top = 0;
    CountingButton("Top", {50, 0}, {200, 100}, top);
    Rect("Label", {0, 0}, {100, 40}, &first.Object()).Object().AddComponent<Text>("Go");
    host.Click(Screen({100, 0}));
    host.Click(Screen({-80, 0}));
    EXPECT_EQ(top, 1);
    EXPECT_EQ(a, 1);

    // A plain panel on top blocks what lies below it, unless it is not a raycast target.
    Image& cover = Panel("Cover", {0, 0}, {540, 960});
    host.Click(Screen({-80, 0}));
    EXPECT_EQ(a, 1);
    cover.SetRaycastTarget(false);
    host.Click(Screen({-80, 0}));
    EXPECT_EQ(a, 2);

    // A canvas sorted higher lies over one created later with a lower order.
    auto& overlay = scene.CreateObject("Overlay").AddComponent<Canvas>();
    overlay.SetReferenceResolution({540, 960});
    overlay.SetSortingOrder(5);
    int modal = 0;
    CountingButton("Modal", {0, 0}, {540, 960}, modal, &overlay.Object());
    host.Click(Screen({-80, 0}));
    EXPECT_EQ(modal, 1);
    canvas.SetSortingOrder(10);
    host.Click(Screen({-80, 0}));
    EXPECT_EQ(modal, 1);
    EXPECT_EQ(a, 3);
}

TEST(PointerRoutingCases, ButtonsThatCannotBeClickedStayQuietButStillBlock)
{
    struct Case
    {
        const char* what;
        std::function<void(TwoButtons&)> change;
        bool uncovers; // the button below gets the click
    };
    const Case cases[] = {
        {"not interactable", [](TwoButtons& t) { t.first.SetInteractable(false); }, false},
        {"disabled", [](TwoButtons& t) { t.first.SetEnabled(false); }, false},
        {"in an unclickable group",
         [](TwoButtons& t) { t.first.Object().AddComponent<CanvasGroup>().SetInteractable(false); }, false},
        {"switched off", [](TwoButtons& t) { t.first.Object().SetActive(false); }, true},
        {"faded through",
         [](TwoButtons& t) { t.first.Object().AddComponent<CanvasGroup>().SetBlocksRaycasts(false); }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TwoButtons t;
        int below = 0;
        auto& under = t.CountingButton("Under", {0, 0}, {300, 300}, below);
        under.Object().SetSiblingIndex(0);
        c.change(t);
        t.host.Click(UiStage::Screen({0, 0}));
        EXPECT_EQ(t.a, 0);
        EXPECT_EQ(below, c.uncovers ? 1 : 0);
    }
}

TEST_F(PointerRoutingTest, TouchesPressAndClickLikeTheMouse)
{
    host.TouchBegin(0, Screen({0, 0}));
    host.Step();
    EXPECT_TRUE(first.Pressed());
    host.TouchEnd(0, Screen({0, 0}));
    host.Step();
    EXPECT_EQ(a, 1);

    host.TouchBegin(0, Screen({0, 200}));
    host.Step();
    host.TouchCancel(0);
    host.Step();
    EXPECT_EQ(b, 0);
}

TEST_F(PointerRoutingTest, AScrollViewTakesDragsAndClipsWhatLiesOutside)
{
    // A 200-high viewport over a 600-high list; the first button sits in it, the second below it.
    RectTransform& view = Rect("View", {0, 0}, {300, 200});
    view.Object().AddComponent<Image>();
    view.Object().AddComponent<Mask>();
    auto& scroll = view.Object().AddComponent<ScrollRect>();
    RectTransform& content = Rect("Content", {0, 0}, {300, 600}, &view.Object());
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 600});
    content.SetAnchoredPosition({0, 0});
    scroll.SetContent(&content);
    int inside = 0, hidden = 0;
    CountingButton("Inside", {0, 250}, {200, 80}, inside, &content.Object());
    CountingButton("Hidden", {0, -150}, {200, 80}, hidden, &content.Object());
    host.Step();
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f, 1e-4f);

    // The hidden button is below the viewport: a press there misses it.
    const glm::vec2 hiddenAt = Screen({0, -350});
    EXPECT_EQ(PointerRouter::Raycast(scene, hiddenAt), nullptr);

    // Dragging up by 300 pixels from the first button scrolls instead of clicking, and glides on
    // no further than the end.
    host.Drag(Screen({0, 50}), Screen({0, 350}), 6);
    EXPECT_EQ(inside, 0);
    EXPECT_GE(content.AnchoredPosition().y, 299.0f);
    host.Step(60);
    EXPECT_LE(content.AnchoredPosition().y, 400.0f + 1e-3f);

    // Scrolled, the second button is in view and clicks.
    scroll.SetVerticalNormalizedPosition(0.0f);
    host.Step();
    EXPECT_NEAR(content.AnchoredPosition().y, 400.0f, 1e-3f);
    host.Click(Screen({0, 50}));
    EXPECT_EQ(hidden, 1);

    // Dragged past the end, the content stays clamped to the viewport.
    host.Drag(Screen({0, 0}), Screen({0, 500}), 4);
    host.Step(30);
    EXPECT_NEAR(content.AnchoredPosition().y, 400.0f, 1e-3f);
}

// The mouse wheel and a touchpad scroll the view under the pointer, a notch at a time, never
// past either end; one elsewhere or a view that does not scroll that way stays put.
TEST_F(PointerRoutingTest, TheWheelScrollsTheViewUnderThePointerWithinItsEnds)
{
    struct View
    {
        RectTransform* rect;
        ScrollRect* scroll;
        RectTransform* content;
    };
    // Two 200-square viewports, each over content 600 long one way: a list and a strip.
    auto make = [&](const char* name, glm::vec2 centre, bool vertical) -> View
    {
        RectTransform& view = Rect(name, centre, {200, 200});
        view.Object().AddComponent<Image>();
        view.Object().AddComponent<Mask>();
        auto& scroll = view.Object().AddComponent<ScrollRect>();
        scroll.SetVertical(vertical);
        scroll.SetHorizontal(!vertical);
        RectTransform& content = Rect(std::string(name) + " content", {0, 0}, {0, 0}, &view.Object());
        content.SetAnchors({0, 1}, {0, 1});
        content.SetPivot({0, 1});
        content.SetSizeDelta(vertical ? glm::vec2(200, 600) : glm::vec2(600, 200));
        scroll.SetContent(&content);
        // A row across the content takes the pointer, as a list's rows do.
        RectTransform& row = Rect(std::string(name) + " row", {0, 0}, {0, 0}, &content.Object());
        row.Object().AddComponent<Image>();
        row.SetAnchors({0, 0}, {1, 1});
        row.SetSizeDelta({0, 0});
        return {&view, &scroll, &content};
    };
    const View list = make("List", {-150, 0}, true);
    const View strip = make("Strip", {150, 0}, false);
    host.Step();
    const glm::vec2 overList = Screen({-150, 0}), overStrip = Screen({150, 0}), elsewhere = Screen({0, -400});
    const float notch = list.scroll->ScrollSensitivity();

    struct Case
    {
        const char* what;
        glm::vec2 at;
        glm::vec2 notches;
        glm::vec2 listOffset, stripOffset; // content positions after, from the start
    };
    const Case cases[] = {
        {"rolled towards the player over the list", overList, {0, -1}, {0, notch}, {0, 0}},
        {"a touchpad's fraction", overList, {0, -0.25f}, {0, notch * 1.25f}, {0, 0}},
        {"far past the end stops at it", overList, {0, -50}, {0, 400}, {0, 0}},
        {"away again", overList, {0, 1}, {0, 400 - notch}, {0, 0}},
        {"sideways over a list does nothing", overList, {3, 0}, {0, 400 - notch}, {0, 0}},
        {"over nothing", elsewhere, {0, -2}, {0, 400 - notch}, {0, 0}},
        {"rolling over a strip scrolls it sideways", overStrip, {0, -1}, {0, 400 - notch}, {-notch, 0}},
        {"a sideways touchpad swipe back, past its start", overStrip, {-5, 0}, {0, 400 - notch}, {0, 0}},
        {"back past the list's top", overList, {0, 20}, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases)
    {
        host.Wheel(c.at, c.notches);
        host.Step();
        ExpectNear(list.content->AnchoredPosition(), c.listOffset);
        ExpectNear(strip.content->AnchoredPosition(), c.stripOffset);
        if (HasFailure()) FAIL() << c.what;
    }
}

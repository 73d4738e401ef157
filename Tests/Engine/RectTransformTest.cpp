/*
 * Checks how anchors, pivot, size and canvas scale turn into screen rectangles, and how the same
 * placement reads back. The tests build rectangles on the canvas of the stage they inherit, change
 * one input and compare world rectangles in pixels with worked-out values. World rectangles are in
 * screen pixels with y growing upwards, while anchored positions and sizes are in canvas units.
 * After a change of screen size a frame is stepped before anything is read.
 */
#include "UiFixture.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::UI;

namespace
{
struct RectTransformTest : ::testing::Test, UiStage
{
};

void ExpectRect(const UI::Rect& actual, const UI::Rect& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}
} // namespace

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangleInItsParent)
{
    // A 400x300 parent whose bottom-left corner is at screen (70, 330).
    RectTransform& parent = Rect("Parent", {0, 0}, {400, 300});
    // The parent spans (70, 330) to (470, 630). For the top-right case the anchor is (470, 630),
    // the offset moves the pivot to (460, 610), and taking off the 100x50 size gives the corner
    // (360, 560).
    struct Case
    {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        UI::Rect expected;
    };
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {220, 455, 100, 50}},
        {"top-right corner, pivot there", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {360, 560, 100, 50}},
        {"bottom-left, offset", {0, 0}, {0, 0}, {0, 0}, {5, 6}, {10, 10}, {75, 336, 10, 10}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {90, 340, 360, 280}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {70, 570, 400, 60}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RectTransform& child = Rect(c.what, {0, 0}, {0, 0}, &parent.Object());
        child.SetAnchors(c.anchorMin, c.anchorMax);
        child.SetPivot(c.pivot);
        // The size delta is added to the span between the anchors. With equal anchors it is the
        // size itself; stretched over the 400x300 parent, (-40, -20) leaves 360x280.
        child.SetSizeDelta(c.sizeDelta);
        child.SetAnchoredPosition(c.anchored);
        ExpectRect(child.WorldRect(), c.expected);
        // Working out the rectangle must not alter the stored offset.
        EXPECT_NEAR(child.AnchoredPosition().x, c.anchored.x, 1e-4f);
    }
}

TEST_F(RectTransformTest, TheCanvasScalesOneLayoutToEveryScreen)
{
    canvas.SetReferenceResolution({1080, 1920});
    canvas.SetMatchWidthOrHeight(0.5f);
    // A badge 40 units from the top-right corner, 200 units square.
    RectTransform& badge = Rect("Badge", {0, 0}, {200, 200});
    badge.SetAnchors({1, 1}, {1, 1});
    badge.SetPivot({1, 1});
    badge.SetAnchoredPosition({-40, -40});

    // The screen is 540x960 here, half the reference both ways, so the scale is 0.5 whatever the
    // match weight: the margin of 40 becomes 20 and the side of 200 becomes 100.
    ExpectRect(badge.WorldRect(), {540 - 20 - 100, 960 - 20 - 100, 100, 100});
    host.SetScreenSize(1080, 1920);
    host.Step();
    ExpectRect(badge.WorldRect(), {1080 - 40 - 200, 1920 - 40 - 200, 200, 200});
    // A wider screen keeps the badge in its corner.
    host.SetScreenSize(1440, 1920);
    host.Step();
    // Width and height now ask for different scales, 1440/1080 and 1920/1920, so the expected
    // margins use the factor the canvas reports.
    const UI::Rect wide = badge.WorldRect();
    EXPECT_NEAR(wide.XMax(), 1440 - 40 * canvas.ScaleFactor(), 1e-2f);
    EXPECT_NEAR(wide.YMax(), 1920 - 40 * canvas.ScaleFactor(), 1e-2f);
    // The offset stays in canvas units, so no screen size changes it.
    EXPECT_NEAR(badge.AnchoredPosition().x, -40.0f, 1e-3f);
}

TEST_F(RectTransformTest, AnExpandingCanvasKeepsTheWholeLayoutOnEveryScreen)
{
    canvas.SetReferenceResolution({1080, 1920});
    canvas.SetExpand(true);
    // A strip as wide as the layout along its foot.
    RectTransform& strip = Rect("Strip", {0, 0}, {1080, 120});
    strip.SetAnchors({0.5f, 0}, {0.5f, 0});
    strip.SetPivot({0.5f, 0});
    struct Case
    {
        int width, height;
        float scale;
    };
    // Expanding takes the smaller of width/1080 and height/1920. For 960x540 these are 0.889 and
    // 0.281, so height decides; for 360x800 they are 0.333 and 0.417, so width does.
    for (const Case& c : {Case{360, 800, 1.0f / 3}, Case{540, 960, 0.5f}, Case{960, 540, 540.0f / 1920},
                          Case{1280, 720, 0.375f}})
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        host.SetScreenSize(c.width, c.height);
        host.Step();
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-5f);
        const UI::Rect rect = strip.WorldRect();
        // Where width decides, the strip fills the screen exactly, so the edges need a little room
        // for rounding.
        EXPECT_GE(rect.x, -1e-3f);
        EXPECT_LE(rect.XMax(), c.width + 1e-3f);
        // Left and right edges add up to the screen width just when the strip's middle is the
        // screen's middle.
        EXPECT_NEAR(rect.x + rect.XMax(), static_cast<float>(c.width), 1e-2f) << "centred";
    }
}

TEST_F(RectTransformTest, TransformMovesScalesAndReparentingStayInStep)
{
    RectTransform& left = Rect("Left", {-100, 0}, {100, 100});
    RectTransform& right = Rect("Right", {150, 0}, {100, 100});
    RectTransform& icon = Rect("Icon", {0, 0}, {20, 20}, &left.Object());

    // Moving through the transform (as position tweens do) is seen as an anchored position.
    icon.Object().SetLocalPosition({10, 5, 0});
    ExpectNear(icon.AnchoredPosition(), {10, 5});
    icon.Object().SetPosition({300, 500, 0});
    EXPECT_NEAR(icon.WorldRect().Center().x, 300.0f, 1e-3f);

    // Re-parenting keeps the world placement and reports it against the new parent.
    icon.Object().SetParent(&right.Object(), true);
    EXPECT_NEAR(icon.WorldRect().Center().x, 300.0f, 1e-3f);
    // The new parent's pivot is at x = 270 + 150 = 420, so the icon at 300 reads as -120.
    EXPECT_NEAR(icon.AnchoredPosition().x, 300.0f - (270.0f + 150.0f), 1e-3f);

    // Local scale grows the world rectangle around the pivot; zero scale hits nothing.
    right.Object().SetLocalScale({2, 2, 1});
    ExpectRect(right.WorldRect(), {420 - 100, 480 - 100, 200, 200});
    right.Object().SetLocalScale({0, 0, 1});
    // The point tested is the pivot itself, which must miss too once the rectangle has shrunk to
    // nothing.
    EXPECT_FALSE(right.ContainsWorldPoint({420, 480}));

    // Resizing along one axis whatever the anchors.
    left.SetAnchors({0, 0}, {0, 1});
    // The anchors stretch over the parent's height, so the delta has to make up the difference:
    // 300 wanted of 960 means -660.
    left.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 300);
    EXPECT_NEAR(left.Size().y, 300.0f, 1e-3f);
}

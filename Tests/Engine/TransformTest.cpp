/*
 * Pins down the rotation convention and how scene objects combine position, rotation and scale
 * through their parents. The first tests check the plain math functions, and the later ones build
 * small scenes and compare world values with local ones, by way of Near because of rounding. The
 * last two cover the hierarchy itself: which parents are refused, how objects are found and how
 * siblings are ordered.
 */
#include "Engine/Log.h"
#include "Engine/Math.h"
#include "Engine/Scene.h"

#include "Near.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace Engine;

namespace
{
// Angles in degrees, a vector to rotate and the result it should give.
struct Turn
{
    glm::vec3 euler;
    glm::vec3 input;
    glm::vec3 expected;
};
} // namespace

TEST(Transform, EulerFollowsTheLeftHandedYUpConvention)
{
    // The rows with two angles fix the order Z, X, Y. For (90, 90, 0), X first turns forward to
    // down and Y leaves it there; Y first would have ended at (1, 0, 0).
    const Turn cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},   // clockwise seen from above
        {{0, -90, 0}, {0, 0, 1}, {-1, 0, 0}}, //
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // pitching forward looks down
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},   // roll
        {{0, 180, 0}, {1, 0, 0}, {-1, 0, 0}}, //
        {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}}, // X is applied before Y
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},  // Z is applied first
    };
    for (const Turn& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        EXPECT_TRUE(Near(Euler(c.euler) * c.input, c.expected));
    }
}

TEST(Transform, EulerAnglesReadBackInFullTurnRange)
{
    // Angles come back from 0 up to but not including 360, so -90 reads as 270 and 360 as 0. In
    // the last row, with X at 90, Y and Z turn about the same axis, and the whole turn is expected
    // in Y.
    const glm::vec3 cases[][2] = {
        {{0, 90, 0}, {0, 90, 0}},         {{0, -90, 0}, {0, 270, 0}}, {{30, 45, 60}, {30, 45, 60}},
        {{-30, 200, 10}, {330, 200, 10}}, {{0, 360, 0}, {0, 0, 0}},   {{90, 30, 0}, {90, 30, 0}},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "euler " << c[0].x << "," << c[0].y << "," << c[0].z);
        EXPECT_TRUE(Near(ToEuler(Euler(c[0])), c[1], 2e-3f));
    }
}

TEST(Transform, LookRotationFacesTheDirection)
{
    EXPECT_TRUE(Near(LookRotation({1, 0, 0}) * glm::vec3(0, 0, 1), {1, 0, 0}));
    EXPECT_TRUE(Near(ToEuler(LookRotation({1, 0, 0})), {0, 90, 0}, 1e-3f));
    // Looking straight up is the special case, since the direction is then parallel to the up axis
    // and gives no sideways axis by itself.
    EXPECT_TRUE(Near(LookRotation({0, 1, 0}) * glm::vec3(0, 0, 1), {0, 1, 0}));
}

TEST(Transform, ChildPlacementComposesThroughParents)
{
    Scene scene;
    SceneObject& parent = scene.CreateObject("parent");
    parent.SetPosition({1, 2, 3});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    SceneObject& child = scene.CreateObject("child", &parent);
    child.SetLocalPosition({0, 0, 1});

    // Scale comes first, then rotation, then position: (0, 0, 1) doubles to (0, 0, 2), turns to
    // (2, 0, 0) and lands at (3, 2, 3).
    EXPECT_TRUE(Near(child.Position(), {3, 2, 3}));
    EXPECT_TRUE(Near(child.Forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(child.LossyScale(), {2, 2, 2}));
    EXPECT_TRUE(Near(parent.InverseTransformPoint(child.Position()), {0, 0, 1}));

    child.SetPosition({1, 2, 0});
    // The way back undoes this in reverse: the offset (0, 0, -3) turns back to (3, 0, 0) and is
    // halved to 1.5.
    EXPECT_TRUE(Near(child.LocalPosition(), {1.5f, 0, 0}));
    child.SetEulerAngles({0, 0, 0});
    // No world rotation under a parent turned by 90 means -90 locally, read back as 270.
    EXPECT_TRUE(Near(child.LocalEulerAngles(), {0, 270, 0}, 1e-3f));
}

TEST(Transform, ReparentingKeepsWorldPlacementOrLocalValues)
{
    Scene scene;
    SceneObject& parent = scene.CreateObject("parent");
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 1, 1});

    SceneObject& kept = scene.CreateObject("kept");
    kept.SetPosition({10, 0, 4});
    kept.SetEulerAngles({0, 45, 0});
    // Without a second argument the world placement is kept and the local values are worked out
    // anew: the offset (0, 0, 4) turns back to (-4, 0, 0), and the x scale of 2 makes it -2.
    kept.SetParent(&parent);
    EXPECT_TRUE(Near(kept.Position(), {10, 0, 4}));
    EXPECT_TRUE(Near(kept.EulerAngles(), {0, 45, 0}, 1e-3f));
    EXPECT_TRUE(Near(kept.LossyScale(), {1, 1, 1}));
    EXPECT_TRUE(Near(kept.LocalPosition(), {-2, 0, 0}));

    SceneObject& local = scene.CreateObject("local");
    local.SetLocalPosition({0, 0, 1});
    local.SetParent(&parent, false);
    EXPECT_TRUE(Near(local.LocalPosition(), {0, 0, 1}));
    EXPECT_TRUE(Near(local.Position(), {11, 0, 0})); // the parent's x scale does not reach its turned z axis

    kept.SetParent(nullptr);
    EXPECT_TRUE(Near(kept.Position(), {10, 0, 4}));
    EXPECT_EQ(kept.Parent(), nullptr);
    EXPECT_EQ(parent.ChildCount(), 1);
    // An object that loses its parent joins the end of the root list.
    EXPECT_EQ(scene.RootObjects().back(), &kept);
}

TEST(Transform, ReparentingRefusesCyclesAndOtherScenes)
{
    Scene scene, other;
    SceneObject& a = scene.CreateObject("a");
    SceneObject& b = scene.CreateObject("b", &a);
    SceneObject& stranger = other.CreateObject("stranger");
    // Cleared so that the count below covers just the three refusals: a's own child, a itself and
    // an object of another scene.
    Log::Clear();
    a.SetParent(&b);
    a.SetParent(&a);
    a.SetParent(&stranger);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(b.Parent(), &a);
    EXPECT_EQ(Log::Count(LogLevel::Error), 3);
}

TEST(Hierarchy, FindsChildrenByNameAndPathAndKeepsSiblingOrder)
{
    Scene scene;
    SceneObject& root = scene.CreateObject("Canvas");
    SceneObject& panel = scene.CreateObject("Panel", &root);
    SceneObject& button = scene.CreateObject("Button", &panel);
    SceneObject& label = scene.CreateObject("Label", &panel);
    panel.SetActive(false);

    // Find also reaches below the inactive panel, unlike the scene-wide search, which needs its
    // second argument for that.
    EXPECT_EQ(root.Find("Panel/Label"), &label);
    EXPECT_EQ(root.Find("Label"), nullptr) << "only direct children by plain name";
    EXPECT_EQ(root.Find("Panel/Nope"), nullptr);
    EXPECT_EQ(scene.FindObject("Panel/Button"), nullptr) << "inactive objects are skipped";
    // The path need not start at a root: Panel lies under Canvas.
    EXPECT_EQ(scene.FindObject("Panel/Button", true), &button);
    EXPECT_EQ(scene.FindObject("Canvas"), &root);

    EXPECT_EQ(label.SiblingIndex(), 1);
    label.SetAsFirstSibling();
    EXPECT_EQ(&panel.GetChild(0), &label);
    // A negative index is clamped to the front.
    button.SetSiblingIndex(-5);
    EXPECT_EQ(&panel.GetChild(0), &button);
    EXPECT_THROW(panel.GetChild(2), std::out_of_range);
    // Holds at any depth: root is the label's grandparent.
    EXPECT_TRUE(label.IsChildOf(root));
}

/*
 * Checks how components attach to scene objects and are looked up by type: on the object itself,
 * up through its parents, down through its children and across the scene. Each test builds its own
 * Scene and keeps the references that AddComponent returns, so a lookup is judged by address and
 * not by value. Building a component outside an object must throw, and tags are checked by
 * comparison and by search.
 */
#include "Engine/Behaviour.h"
#include "Engine/Scene.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace Engine;

namespace
{
struct Shape : Behaviour
{
    // The object is known while the component is being built.
    explicit Shape(int sides) : sides(sides), builtOn(Object().Name()) {}
    int sides;
    std::string builtOn;
};
struct Square : Shape
{
    Square() : Shape(4) {}
};
struct Plain : Component
{
};
} // namespace

TEST(Components, FoundByTypeIncludingDerivedOnesAndThroughTheHierarchy)
{
    Scene scene;
    SceneObject& root = scene.CreateObject("root");
    Square& square = root.AddComponent<Square>();
    Shape& triangle = root.AddComponent<Shape>(3);
    SceneObject& child = scene.CreateObject("child", &root);
    Plain& plain = child.AddComponent<Plain>();
    Shape& hidden = scene.CreateObject("hidden", &child).AddComponent<Shape>(5);
    hidden.Object().SetActive(false);

    EXPECT_EQ(square.builtOn, "root");
    EXPECT_EQ(root.GetComponent<Shape>(), &square);
    EXPECT_EQ(root.GetComponent<Square>(), &square);
    EXPECT_EQ(root.GetComponents<Shape>(), (std::vector<Shape*>{&square, &triangle}));
    // The plain lookup stays on the object itself, so the shapes on its parent and on its child
    // are not seen.
    EXPECT_EQ(child.GetComponent<Shape>(), nullptr);
    EXPECT_EQ(child.GetComponentInParent<Square>(), &square);
    EXPECT_EQ(root.GetComponentInChildren<Plain>(), &plain);
    // Inactive objects are skipped unless true is passed: square and triangle make two, hidden
    // makes the third.
    EXPECT_EQ(root.GetComponentsInChildren<Shape>().size(), 2u);
    EXPECT_EQ(root.GetComponentsInChildren<Shape>(true).size(), 3u);
    EXPECT_EQ(child.GetComponentInChildren<Shape>(), nullptr);
    EXPECT_EQ(child.GetComponentInChildren<Shape>(true), &hidden);
    EXPECT_EQ(scene.FindObjectsOfType<Shape>().size(), 2u);
    EXPECT_EQ(scene.FindObjectOfType<Plain>(), &plain);
    EXPECT_EQ(plain.GetComponent<Plain>(), &plain);
}

TEST(Components, CannotBeMadeOutsideAnObject)
{
    EXPECT_THROW(Plain{}, std::logic_error);
}

TEST(Components, TagsAreFoundAndCompared)
{
    Scene scene;
    SceneObject& cart = scene.CreateObject("cart");
    cart.SetTag("Player");
    scene.CreateObject("rock");
    EXPECT_TRUE(cart.CompareTag("Player"));
    // An object that was given no tag still has one to read.
    EXPECT_EQ(scene.CreateObject("x").Tag(), "Untagged");
    EXPECT_EQ(scene.FindObjectsWithTag("Player"), std::vector<SceneObject*>{&cart});
}

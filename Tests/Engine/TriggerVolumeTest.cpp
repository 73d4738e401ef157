/*
 * Checks the overlap geometry of trigger volumes and the enter notices that behaviours get from
 * it. The first test asks Overlaps directly in a bare Scene, without running frames. The other two
 * use a HeadlessHost, where contacts are found during Step, so a moved or switched volume needs a
 * Step before its effect shows. Recorded names and journal entries then tell how many notices came
 * and in what order.
 */
#include "Recorder.h"

#include "Engine/Headless/HeadlessHost.h"
#include "Engine/Math.h"
#include "Engine/TriggerVolume.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Engine;
using ::testing::ElementsAre;

namespace
{
// Keeps one name per notice, repeats included, so the list's length counts contacts and not just
// partners.
struct GoldBar : Behaviour
{
    std::vector<std::string> touchedBy;
    void OnTriggerEnter(TriggerVolume& other) override
    {
        if (other.CompareTag("Player")) touchedBy.push_back(other.Name());
    }
};

struct Placement
{
    const char* name;
    TriggerVolume::Shape a;
    TriggerVolume::Shape b;
    glm::vec3 bPosition;
    glm::vec3 bEuler;
    glm::vec3 bScale;
    bool overlaps;
};
} // namespace

// Expected values follow from plain distances. A 45 degree turn pushes a unit box's corner out to
// 0.707, so with A's half side of 0.5 the boxes meet up to 1.207: yes at 1.05, no at 1.25. The
// sphere at (0.9, 0.9) is 0.4 past the box on each axis, yet 0.57 from its corner, more than its
// radius.
TEST(TriggerVolume, ShapesOverlapAsPlaced)
{
    using S = TriggerVolume::Shape;
    // A is a unit shape at the origin (box 1x1x1 or sphere radius 0.5); B likewise, placed.
    const Placement cases[] = {
        {"spheres touching", S::Sphere, S::Sphere, {0.99f, 0, 0}, {}, glm::vec3(1), true},
        {"spheres apart", S::Sphere, S::Sphere, {1.01f, 0, 0}, {}, glm::vec3(1), false},
        {"scaled sphere reaches", S::Sphere, S::Sphere, {1.4f, 0, 0}, {}, glm::vec3(2), true},
        {"sphere off a box corner", S::Box, S::Sphere, {0.9f, 0.9f, 0}, {}, glm::vec3(1), false},
        {"sphere at a box face", S::Box, S::Sphere, {0.95f, 0, 0}, {}, glm::vec3(1), true},
        {"boxes side by side", S::Box, S::Box, {1.05f, 0, 0}, {}, glm::vec3(1), false},
        {"box turned onto its corner", S::Box, S::Box, {1.05f, 0, 0}, {0, 45, 0}, glm::vec3(1), true},
        {"turned box short of the corner", S::Box, S::Box, {1.25f, 0, 0}, {0, 45, 0}, glm::vec3(1), false},
        {"edge against edge diagonal", S::Box, S::Box, {0.75f, 0.75f, 0}, {45, 0, 45}, glm::vec3(1), true},
        {"thin box stretched across", S::Box, S::Box, {0, 0, 2.0f}, {}, {1, 1, 3.2f}, true},
    };
    for (const Placement& c : cases)
    {
        SCOPED_TRACE(c.name);
        Scene scene;
        auto make = [&](TriggerVolume::Shape shape) -> TriggerVolume&
        {
            TriggerVolume& v = scene.CreateObject("v").AddComponent<TriggerVolume>();
            if (shape == S::Sphere) v.SetSphere(0.5f);
            return v;
        };
        TriggerVolume& a = make(c.a);
        TriggerVolume& b = make(c.b);
        b.Object().SetPosition(c.bPosition);
        b.Object().SetEulerAngles(c.bEuler);
        b.Object().SetLocalScale(c.bScale);
        EXPECT_EQ(a.Overlaps(b), c.overlaps);
        // The answer must not depend on which side is asked, which matters most where a box meets
        // a sphere.
        EXPECT_EQ(b.Overlaps(a), c.overlaps);
    }
}

TEST(TriggerVolume, BothSidesHearEachContactOnce)
{
    HeadlessHost host;
    Scene& scene = host.CurrentScene();
    SceneObject& cart = scene.CreateObject("cart");
    cart.SetTag("Player");
    cart.AddComponent<TriggerVolume>().SetSphere(0.3f);
    GoldBar& cartSide = cart.AddComponent<GoldBar>();
    SceneObject& gold = scene.CreateObject("gold");
    gold.SetPosition({2, 0, 0});
    TriggerVolume& goldVolume = gold.AddComponent<TriggerVolume>();
    goldVolume.SetBox({0.5f, 0.5f, 0.5f});
    GoldBar& bar = gold.AddComponent<GoldBar>();
    SceneObject& rock = scene.CreateObject("rock");
    rock.SetPosition({2, 0, 0});
    rock.AddComponent<TriggerVolume>();

    host.Step();
    EXPECT_TRUE(bar.touchedBy.empty()) << "untagged rock is heard but not counted";
    // The cart moves from x 0 to 3.9 in steps of 0.1, into the gold at 2 and out again. The many
    // overlapping frames in between must add up to one notice.
    for (int i = 0; i < 40; ++i)
    {
        cart.SetPosition({0.1f * static_cast<float>(i), 0, 0});
        host.Step();
    }
    EXPECT_THAT(bar.touchedBy, ElementsAre("cart"));
    EXPECT_TRUE(cartSide.touchedBy.empty()) << "the gold bar is not tagged Player";

    cart.SetPosition({2, 0, 0});
    host.Step();
    EXPECT_THAT(bar.touchedBy, ElementsAre("cart", "cart")) << "a new contact after parting";

    // The step between off and on is needed for the contact to end; the second step then finds it
    // anew.
    goldVolume.SetEnabled(false);
    host.Step();
    goldVolume.SetEnabled(true);
    host.Step();
    EXPECT_EQ(bar.touchedBy.size(), 3u) << "switching a volume off ends its contact";

    bar.SetEnabled(false);
    cart.SetPosition({9, 0, 0});
    host.Step();
    cart.SetPosition({2, 0, 0});
    host.Step();
    EXPECT_EQ(bar.touchedBy.size(), 3u) << "disabled behaviours are not told";
}

TEST(TriggerVolume, ContactArrivesInTheLifeCycleOrder)
{
    // Declared before the host, so it outlives the recorder that writes into it.
    std::vector<std::string> journal;
    HeadlessHost host;
    Scene& scene = host.CurrentScene();
    SceneObject& a = scene.CreateObject("a");
    a.AddComponent<TriggerVolume>();
    a.AddComponent<Recorder>(journal, "a");
    a.AddComponent<TriggerVolume>(); // a second volume of the same object touches nothing of its own
    SceneObject& b = scene.CreateObject("b");
    b.AddComponent<TriggerVolume>();
    host.Step();
    // b touches both volumes of a, hence two notices, and they fall between Update and LateUpdate.
    EXPECT_THAT(journal, ElementsAre("a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:OnTriggerEnter",
                                     "a:OnTriggerEnter", "a:LateUpdate"));
    // b goes while still in contact, and two more frames run with one side of that contact gone.
    Destroy(b);
    host.Step(2);
}

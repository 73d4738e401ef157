/*
 * Checks which life-cycle callbacks behaviours get, in what order and in which frame, as objects
 * are created, switched on and off, moved, instantiated from a template and destroyed, and as
 * scenes are loaded. Recorder components write "label:callback" lines into a journal, which a test
 * takes and compares after each action. Waking and enabling are reported at once, Start waits for
 * the next frame, and destruction for the end of the frame. The journal must be declared before
 * the host, since teardown still writes to it.
 */
#include "Recorder.h"

#include "Engine/Application.h"
#include "Engine/Headless/HeadlessHost.h"
#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
struct LifeCycle : ::testing::Test
{
    std::vector<std::string> journal; // outlives the host, whose teardown still reports
    HeadlessHost host;
    Scene& scene = host.CurrentScene();

    // The object is active when the component is added, so Awake and OnEnable are in the journal
    // before this returns. Tests that don't care about them call Take first.
    Recorder& Make(const std::string& label, SceneObject* parent = nullptr)
    {
        return scene.CreateObject(label, parent).AddComponent<Recorder>(journal, label);
    }
    // Empties the journal as it returns it, so each check covers only what happened since the last
    // one.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
};
} // namespace

TEST_F(LifeCycle, RunsInEngineOrderAcrossFrames)
{
    Recorder& a = Make("a");
    EXPECT_THAT(Take(), ElementsAre("a:Awake", "a:OnEnable"));
    host.Step();
    EXPECT_THAT(Take(), ElementsAre("a:Start", "a:Update", "a:LateUpdate"));
    host.Step();
    EXPECT_THAT(Take(), ElementsAre("a:Update", "a:LateUpdate"));
    Destroy(a.Object());
    EXPECT_THAT(Take(), IsEmpty()) << "destruction waits for the end of the frame";
    host.Step();
    EXPECT_THAT(Take(), ElementsAre("a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"));
    EXPECT_EQ(scene.ObjectCount(), 0);
}

TEST_F(LifeCycle, ObjectMadeDuringUpdateStartsNextFrame)
{
    Recorder& maker = Make("maker");
    bool made = false;
    maker.onUpdate = [&]
    {
        // The exchange sets the flag and returns its old value, so only the first Update makes an
        // object.
        if (std::exchange(made, true)) return;
        Make("late");
    };
    host.Step();
    // The new object wakes inside the Update that made it, but gets no Start, Update or LateUpdate
    // in this frame.
    EXPECT_THAT(Take(), ElementsAre("maker:Awake", "maker:OnEnable", "maker:Start", "maker:Update",
                                    "late:Awake", "late:OnEnable", "maker:LateUpdate"));
    host.Step();
    // Starts run before any Update, so late:Start comes ahead of maker:Update although maker is
    // older.
    EXPECT_THAT(Take(), ElementsAre("late:Start", "maker:Update", "late:Update", "maker:LateUpdate",
                                    "late:LateUpdate"));
}

TEST_F(LifeCycle, SwitchedOffObjectSkipsUpdatesAndStartsOnce)
{
    Recorder& a = Make("a");
    host.Step();
    Take();
    a.Object().SetActive(false);
    EXPECT_THAT(Take(), ElementsAre("a:OnDisable"));
    host.Step();
    EXPECT_THAT(Take(), IsEmpty());
    a.Object().SetActive(true);
    host.Step();
    EXPECT_THAT(Take(), ElementsAre("a:OnEnable", "a:Update", "a:LateUpdate")) << "no second Awake or Start";

    a.SetEnabled(false);
    // Switching off twice reports once; only a real change of state calls back.
    a.SetEnabled(false);
    a.SetEnabled(true);
    EXPECT_THAT(Take(), ElementsAre("a:OnDisable", "a:OnEnable"));
}

TEST_F(LifeCycle, InactiveObjectWakesOnFirstActivation)
{
    SceneObject& holder = scene.CreateObject("holder");
    // Switched off before the component is added, so even Awake is held back until the first
    // activation.
    holder.SetActive(false);
    Recorder& r = holder.AddComponent<Recorder>(journal, "r");
    host.Step();
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_FALSE(r.IsActiveAndEnabled());
    holder.SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("r:Awake", "r:OnEnable"));
}

TEST_F(LifeCycle, DisabledBehaviourIsAwakeButNotEnabled)
{
    SceneObject& holder = scene.CreateObject("holder");
    // Inside Build the wake-up waits until the callback returns. Without it, adding to an active
    // object would report OnEnable before SetEnabled could run.
    scene.Build([&] { holder.AddComponent<Recorder>(journal, "r").SetEnabled(false); });
    EXPECT_THAT(Take(), ElementsAre("r:Awake"));
    host.Step();
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(LifeCycle, HierarchyActivationReachesDescendants)
{
    Recorder& top = Make("top");
    Recorder& mid = Make("mid", &top.Object());
    Recorder& leaf = Make("leaf", &mid.Object());
    Take();

    mid.Object().SetActive(false);
    EXPECT_THAT(Take(), ElementsAre("mid:OnDisable", "leaf:OnDisable"));
    // Only the effective state of a descendant changes; its own flag stays on, which is how it
    // comes back with its parent.
    EXPECT_TRUE(leaf.Object().ActiveSelf());
    EXPECT_FALSE(leaf.Object().ActiveInHierarchy());

    top.Object().SetActive(false);
    EXPECT_THAT(Take(), ElementsAre("top:OnDisable")) << "already-off children hear nothing";
    mid.Object().SetActive(true);
    EXPECT_THAT(Take(), IsEmpty()) << "a parent is still off";
    top.Object().SetActive(true);
    // mid had already set its own flag while top was off, so all three come on together, parents
    // first.
    EXPECT_THAT(Take(), ElementsAre("top:OnEnable", "mid:OnEnable", "leaf:OnEnable"));

    // Moving under an inactive parent switches off too.
    SceneObject& off = scene.CreateObject("off");
    off.SetActive(false);
    leaf.Object().SetParent(&off);
    EXPECT_THAT(Take(), ElementsAre("leaf:OnDisable"));
}

TEST_F(LifeCycle, DestroyingParentTakesChildrenAndAllHearDisableBeforeDestroy)
{
    Recorder& top = Make("top");
    Make("child", &top.Object());
    Recorder& other = Make("other");
    Take();
    Destroy(top.Object());
    // A second request for the same object is harmless: each callback still appears once below.
    Destroy(top.Object());
    // Carries out the pending destruction without running a frame, so no Start or Update gets into
    // the journal.
    scene.FlushDestroyed();
    // The whole tree is disabled before the first OnDestroy, so no object is destroyed while a
    // relative is still enabled.
    EXPECT_THAT(Take(), ElementsAre("top:OnDisable", "child:OnDisable", "top:OnDestroy", "child:OnDestroy"));
    EXPECT_EQ(scene.RootObjects(), std::vector<SceneObject*>{&other.Object()});
    EXPECT_EQ(scene.FindObject("child", true), nullptr);
}

TEST_F(LifeCycle, TemplateTreeWakesOnlyWhenWhole)
{
    // Awake may look at children that the template adds after this component.
    int childrenSeenInAwake = -1;
    // The builder runs anew for each Instantiate, so the two copies report the same sequence one
    // after the other.
    ObjectTemplate prefab("Tile",
                          [&](SceneObject& root)
                          {
                              Recorder& r = root.AddComponent<Recorder>(journal, "root");
                              // Setting the hook after AddComponent is in time, because Awake
                              // waits until the builder has returned.
                              r.onAwake = [&] { childrenSeenInAwake = r.Object().ChildCount(); };
                              SceneObject& child = scene.CreateObject("Mesh", &root);
                              child.AddComponent<Recorder>(journal, "mesh");
                              SceneObject& hidden = scene.CreateObject("Hidden", &root);
                              // Off before its recorder is added, so "hidden" never shows up in
                              // the journal, though the object exists and can be found.
                              hidden.SetActive(false);
                              hidden.AddComponent<Recorder>(journal, "hidden");
                          });
    SceneObject& a = scene.Instantiate(prefab);
    SceneObject& b = scene.Instantiate(prefab, {1, 2, 3}, glm::quat(1, 0, 0, 0), &a);
    // Mesh and Hidden, both added after the recorder; an inactive child counts too.
    EXPECT_EQ(childrenSeenInAwake, 2);
    EXPECT_THAT(Take(), ElementsAre("root:Awake", "root:OnEnable", "mesh:Awake", "mesh:OnEnable",
                                    "root:Awake", "root:OnEnable", "mesh:Awake", "mesh:OnEnable"));
    EXPECT_EQ(a.Name(), "Tile");
    EXPECT_EQ(b.Parent(), &a);
    EXPECT_EQ(b.Position(), glm::vec3(1, 2, 3));
    EXPECT_NE(a.Find("Hidden"), nullptr);
}

TEST_F(LifeCycle, FocusReachesLiveBehaviours)
{
    Make("a");
    Recorder& off = Make("off");
    off.SetEnabled(false);
    Take();
    host.Focus(false);
    host.Focus(true);
    host.Step();
    // Focus changes reach a behaviour that has not had its Start yet, while the disabled one hears
    // nothing.
    EXPECT_THAT(Take(), ElementsAre("a:Blur", "a:Focus", "a:Start", "a:Update", "a:LateUpdate"));
}

TEST(Scenes, LoadReplacesCurrentSceneAtEndOfFrame)
{
    // Declared before the host for the same reason as in the fixture: the recorders write here
    // while the host is torn down.
    std::vector<std::string> journal;
    HeadlessHost host;
    SceneManager::RegisterScene("First",
                                [&](Scene& s)
                                {
                                    Recorder& r =
                                        s.CreateObject("one").AddComponent<Recorder>(journal, "one");
                                    r.onUpdate = [&] { SceneManager::LoadScene("Second"); };
                                });
    SceneManager::RegisterScene("Second", [&](Scene& s)
                                { s.CreateObject("two").AddComponent<Recorder>(journal, "two"); });
    ASSERT_TRUE(host.Boot("First"));
    EXPECT_EQ(host.CurrentScene().Name(), "First");
    // Drops the Awake and OnEnable that booting the first scene reported.
    journal.clear();
    host.Step();
    // LoadScene in Update is only a request: LateUpdate still runs, then the old scene is taken
    // down completely before the new one wakes.
    EXPECT_THAT(journal, ElementsAre("one:Start", "one:Update", "one:LateUpdate", "one:OnDisable",
                                     "one:OnDestroy", "two:Awake", "two:OnEnable"));
    EXPECT_EQ(host.CurrentScene().Name(), "Second");
    EXPECT_EQ(host.Find("one"), nullptr);
    EXPECT_NE(host.Find("two"), nullptr);

    // A name nobody registered fails, is named in the log and leaves the current scene in place.
    EXPECT_FALSE(host.Boot("Nowhere"));
    EXPECT_TRUE(Log::Contains("Nowhere"));
    EXPECT_EQ(host.CurrentScene().Name(), "Second");
}

TEST(Scenes, QuitIsARequestTheHostSees)
{
    HeadlessHost host;
    EXPECT_FALSE(host.QuitRequested());
    Application::Quit();
    EXPECT_TRUE(host.QuitRequested());
    // The request was made through a static call, yet a new host starts without it.
    HeadlessHost fresh;
    EXPECT_FALSE(fresh.QuitRequested());
}

/*
 * Tests pools that hand out copies of scene objects: a pool of one template, the manager that
 * finds pools by name, and a pool that picks among several templates by weight. A copy is free
 * while it is inactive, so taking one activates it, and switching it off or returning everything
 * frees it. The templates add a component that counts its Awake calls, which tells a reused copy
 * from a new one.
 */
#include "Core/Pool/PoolManager.h"
#include "Core/Pool/PoolMultiple.h"
#include "Engine/Behaviour.h"
#include "Engine/Headless/HeadlessHost.h"
#include "Engine/Log.h"
#include "Engine/Random.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"

#include <gtest/gtest.h>
#include <map>

namespace
{

// Counts wake-ups, to show a pooled copy is made once and reused.
struct Awakened : Engine::Behaviour
{
    int awakes = 0;
    void Awake() override { ++awakes; }
};

Engine::ObjectTemplate Template(const std::string& name)
{
    return {name, [](Engine::SceneObject& root) { root.AddComponent<Awakened>(); }};
}

class Pools : public ::testing::Test
{
protected:
    Engine::Scene& Scene() { return host.CurrentScene(); }
    Engine::HeadlessHost host;
};

TEST_F(Pools, GrowOnDemandAndTakeEverythingBack)
{
    Engine::SceneObject& container = Scene().CreateObject("Cells");
    Engine::SceneObject& cart = Scene().CreateObject("cart");
    // The settings are, in order, the name, the template, the copies made up front, whether the
    // pool may grow, and the parent that idle copies sit under.
    Core::Pool pool({"Cell", Template("cell"), 2, true, &container});
    ASSERT_EQ(pool.Objects().size(), 2u);
    for (Engine::SceneObject* idle : pool.Objects())
    {
        EXPECT_FALSE(idle->ActiveSelf());
        EXPECT_EQ(idle->Parent(), &container);
    }

    Engine::SceneObject* a = pool.GetPooledObject();
    Engine::SceneObject* b = pool.GetPooledObject();
    Engine::SceneObject* c = pool.GetPooledObject();
    ASSERT_TRUE(a && b && c);
    EXPECT_TRUE(a->ActiveSelf() && b->ActiveSelf() && c->ActiveSelf());
    EXPECT_EQ(pool.Objects().size(), 3u) << "the third take grew the pool";
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    // One copy goes to another parent and one to none, so the later reset has both cases to bring
    // home.
    b->SetParent(&cart);
    c->SetParent(nullptr);

    pool.ReturnToPoolEverything(false);
    EXPECT_FALSE(a->ActiveSelf() || b->ActiveSelf() || c->ActiveSelf());
    EXPECT_EQ(b->Parent(), &cart) << "parents stay without a reset";
    EXPECT_EQ(pool.GetPooledObject(), a) << "returned copies are handed out again";

    pool.ReturnToPoolEverything(true);
    for (Engine::SceneObject* idle : pool.Objects())
        EXPECT_EQ(idle->Parent(), &container);

    // A copy someone switched off is free again; nothing was made twice.
    Engine::SceneObject* taken = pool.GetPooledObject();
    // Switched off directly, without telling the pool, which has to notice by the active flag.
    taken->SetActive(false);
    EXPECT_EQ(pool.GetPooledObject(), taken);
    EXPECT_EQ(pool.Objects().size(), 3u);
    // Taken several times but woken once, so activating a copy again does not build it anew.
    EXPECT_EQ(taken->GetComponent<Awakened>()->awakes, 1);
}

TEST_F(Pools, APoolThatMayNotGrowRunsDry)
{
    // Only the echo is turned off; the message is still recorded, and Contains finds it below.
    Engine::Log::SetEcho(false);
    Core::Pool pool({"Mine", Template("mine"), 1, false, nullptr});
    EXPECT_NE(pool.GetPooledObject(), nullptr);
    // A dry pool gives null, so whoever takes from a pool that may not grow has to check the
    // result.
    EXPECT_EQ(pool.GetPooledObject(), nullptr);
    EXPECT_TRUE(Engine::Log::Contains("[Pool] Mine has no free object"));
}

TEST_F(Pools, CopiesDestroyedElsewhereAreForgotten)
{
    Engine::SceneObject& cart = Scene().CreateObject("cart");
    Core::Pool pool({"GoldItem", Template("gold"), 2, true, nullptr});
    Engine::SceneObject* gold = pool.GetPooledObject();
    gold->SetParent(&cart);
    Scene().Destroy(cart);
    host.Step();
    // The copy went with the cart it was attached to. Of the two made, one is left, so returning
    // everything does not touch a destroyed object.
    EXPECT_EQ(pool.Objects().size(), 1u);
    pool.ReturnToPoolEverything(true);
    EXPECT_NE(pool.GetPooledObject(), nullptr);
}

TEST_F(Pools, TheManagerFindsPoolsByNameUntilTheSceneGoes)
{
    Engine::Log::SetEcho(false);
    Core::Pool* cells = Core::PoolManager::AddPool({"Cell", Template("cell"), 3, true, nullptr});
    EXPECT_EQ(Core::PoolManager::GetPoolByName("Cell"), cells);
    // A second pool under a taken name is not made: the caller gets the first one back, and the
    // new template and size are ignored.
    EXPECT_EQ(Core::PoolManager::AddPool({"Cell", Template("other"), 1, true, nullptr}), cells);
    EXPECT_TRUE(Engine::Log::Contains("[Pool Manager] A pool named Cell already exists"));
    EXPECT_EQ(Core::PoolManager::GetPoolByName("RailsBehaviour"), nullptr);
    EXPECT_TRUE(Engine::Log::Contains("[Pool Manager] Pool with name RailsBehaviour doesn't exist"));

    Engine::SceneManager::RegisterScene("Next", [](Engine::Scene&) {});
    host.Boot("Next");
    // Booting another scene empties the manager, so a pool has to be added again there before it
    // can be found.
    EXPECT_EQ(Core::PoolManager::GetPoolByName("Cell"), nullptr);
}

// A name that was never drawn has no entry and counts as 0.
int Draws(const std::map<std::string, int>& counts, const std::string& name)
{
    auto found = counts.find(name);
    return found == counts.end() ? 0 : found->second;
}

TEST_F(Pools, WeightedPicksFollowTheRecalculatedWeights)
{
    struct Case
    {
        std::vector<std::pair<float, bool>> weights; // weight, locked
        std::vector<float> expectedWeights;
    };
    // Locked weights stay and the others share what is left of 100 equally, whatever they held
    // before. In the second case the locked 50 leaves 50 for two, so 0 and 7 both become 25.
    const Case cases[] = {
        {{{0.0f, false}, {0.0f, false}, {0.0f, false}}, {100.0f / 3, 100.0f / 3, 100.0f / 3}},
        {{{50.0f, true}, {0.0f, false}, {7.0f, false}}, {50.0f, 25.0f, 25.0f}},
        {{{0.0f, false}}, {100.0f}},
    };
    for (const Case& c : cases)
    {
        Core::PoolMultipleSettings settings{"EnvPool", {}, 2, true, nullptr};
        for (std::size_t i = 0; i < c.weights.size(); ++i)
            settings.prefabs.push_back(
                {Template("piece" + std::to_string(i)), c.weights[i].first, c.weights[i].second});
        Core::PoolMultiple pool(std::move(settings));
        pool.RecalculateWeights();

        const int draws = 6000;
        std::map<std::string, int> counts;
        for (int d = 0; d < draws; ++d)
        {
            Engine::SceneObject* piece = pool.GetPooledObject();
            // Counting relies on a copy bearing the name of its template.
            ++counts[piece->Name()];
            // Without this the pool would grow with each draw; returning after every 50 keeps at
            // most 50 copies out at a time.
            if (d % 50 == 49) pool.ReturnToPoolEverything();
        }
        for (std::size_t i = 0; i < c.expectedWeights.size(); ++i)
        {
            EXPECT_FLOAT_EQ(pool.Prefabs()[i].weight, c.expectedWeights[i]);
            double expected = draws * c.expectedWeights[i] / 100.0;
            // Picks are random, so the count may be off by 3 percent of all draws, which is 180. A
            // weight of 25 expects 1500 and passes from 1320 to 1680.
            EXPECT_NEAR(Draws(counts, "piece" + std::to_string(i)), expected, 0.03 * draws) << i;
        }
    }
}

} // namespace

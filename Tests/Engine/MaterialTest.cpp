/*
 * Covers how a renderer's colours reach the draw list, and how named meshes are built and checked.
 * Renderers share one material and look up a property in their own override block first, then in
 * the material, so a change to the material shows wherever no override hides it. CollectDrawList
 * turns the scene into draws with these colours worked out. The registry and validity tests need
 * no scene.
 */
#include "Engine/Headless/HeadlessHost.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/SceneDrawList.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

namespace
{
// One normal, colour and uv per vertex and three indices within range make this a valid mesh,
// which the validity test then spoils in one way at a time.
Mesh Triangle(std::string name)
{
    Mesh mesh;
    mesh.name = std::move(name);
    mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.normals.assign(3, {0, 0, -1});
    mesh.colors.assign(3, Color::White());
    mesh.uvs.assign(3, {0, 0});
    mesh.indices = {0, 1, 2};
    return mesh;
}

struct MaterialTest : ::testing::Test
{
    HeadlessHost host;
    Scene& scene = host.CurrentScene();
    std::shared_ptr<Material> path = Material::Create("Path", Color::Hex(0x88CC88));
    std::shared_ptr<const Mesh> mesh = std::make_shared<const Mesh>(Triangle("Tri"));

    // Tiles share the fixture's mesh and material, so setting a colour on path reaches all of them
    // that do not override it.
    MeshRenderer& Tile(const std::string& name)
    {
        return scene.CreateObject(name).AddComponent<MeshRenderer>(mesh, path);
    }
};
} // namespace

TEST_F(MaterialTest, EveryRendererFollowsASharedColourAtOnce)
{
    MeshRenderer& a = Tile("A");
    MeshRenderer& b = Tile("B");
    // Set after both renderers exist, which shows that they look the colour up instead of keeping
    // a copy from their creation.
    path->SetColor(Color(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_EQ(a.ResolvedColor("_Color"), Color(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_EQ(b.ResolvedColor("_Color"), Color(0.2f, 0.4f, 0.6f, 0.5f));

    const DrawList list = CollectDrawList(scene, 540, 960);
    ASSERT_EQ(list.meshes.size(), 2u);
    for (const MeshDraw& draw : list.meshes)
        EXPECT_EQ(draw.color.a, 0.5f);

    // A property nobody set reads as transparent black, and draws no glow.
    EXPECT_EQ(path->GetColor("_EmissionColor"), Color::Clear());
}

TEST_F(MaterialTest, AnOverrideChangesOneRendererOnly)
{
    MeshRenderer& a = Tile("A");
    MeshRenderer& b = Tile("B");
    MaterialPropertyBlock block;
    // Read, change, write back: starting from the renderer's own block carries over overrides it
    // already has.
    a.GetPropertyBlock(block);
    block.SetColor("_EmissionColor", Color(0.8f, 0.8f, 0.8f, 1));
    a.SetPropertyBlock(block);

    EXPECT_EQ(a.ResolvedColor("_EmissionColor"), Color(0.8f, 0.8f, 0.8f, 1));
    EXPECT_EQ(b.ResolvedColor("_EmissionColor"), Color::Clear());
    EXPECT_EQ(path->GetColor("_EmissionColor"), Color::Clear());
    // Properties the block does not hold still follow the material.
    path->SetColor(Color::Black());
    EXPECT_EQ(a.ResolvedColor("_Color"), Color::Black());

    // Reading back gives a copy: editing it changes nothing until written again.
    MaterialPropertyBlock copy;
    a.GetPropertyBlock(copy);
    copy.SetColor("_EmissionColor", Color::White());
    EXPECT_EQ(a.ResolvedColor("_EmissionColor"), Color(0.8f, 0.8f, 0.8f, 1));
}

// A tinted emission glows in the colour each renderer resolves (its override or the material's),
// scaled by the emission; a plain one is drawn as it was set.
TEST_F(MaterialTest, ATintedEmissionGlowsInEachRenderersOwnColour)
{
    MeshRenderer& plain = Tile("Plain");
    auto warm = Material::Create("Warm", Color(0.5f, 0.4f, 0.2f, 0.8f), Material::RenderMode::Transparent);
    warm->SetEmissionTinted(true);
    MeshRenderer& tinted = scene.CreateObject("Tinted").AddComponent<MeshRenderer>(mesh, warm);
    MeshRenderer& recoloured = scene.CreateObject("Recoloured").AddComponent<MeshRenderer>(mesh, warm);
    MaterialPropertyBlock grey;
    grey.SetColor(Material::EmissionProperty, Color(0.8f, 0.8f, 0.8f, 1));
    for (MeshRenderer* renderer : {&plain, &tinted, &recoloured})
        renderer->SetPropertyBlock(grey);
    // Starts as a copy of grey so that the emission override stays beside the new colour.
    MaterialPropertyBlock blue = grey;
    blue.SetColor(Material::ColorProperty, Color(0.1f, 0.2f, 1.0f, 1));
    recoloured.SetPropertyBlock(blue);

    // The draws are checked by index, which relies on their coming in order of creation: plain,
    // tinted, recoloured.
    const DrawList list = CollectDrawList(scene, 540, 960);
    ASSERT_EQ(list.meshes.size(), 3u);
    // Leaves alpha out, and allows a small tolerance because the tinted values are rounded
    // products.
    const auto near = [](const Color& a, const Color& b)
    { return std::abs(a.r - b.r) < 1e-5f && std::abs(a.g - b.g) < 1e-5f && std::abs(a.b - b.b) < 1e-5f; };
    EXPECT_TRUE(near(list.meshes[0].emission, Color(0.8f, 0.8f, 0.8f)));
    // Channel by channel, the material's colour times the emission: 0.5 x 0.8 = 0.4, 0.4 x 0.8 =
    // 0.32, 0.2 x 0.8 = 0.16.
    EXPECT_TRUE(near(list.meshes[1].emission, Color(0.4f, 0.32f, 0.16f)));
    // Here the override is the tint, not the material: 0.1 x 0.8 = 0.08, 0.2 x 0.8 = 0.16, 1.0 x
    // 0.8 = 0.8.
    EXPECT_TRUE(near(list.meshes[2].emission, Color(0.08f, 0.16f, 0.8f)));
    // The tint is applied while the draw list is collected and is not written back.
    EXPECT_EQ(tinted.ResolvedColor(Material::EmissionProperty), Color(0.8f, 0.8f, 0.8f, 1))
        << "the property itself stays as set";
}

TEST_F(MaterialTest, OnlyEnabledRenderersOnActiveObjectsAreDrawn)
{
    MeshRenderer& a = Tile("A");
    MeshRenderer& b = Tile("B");
    // Enabled and active but without a mesh, so C adds nothing to any count below.
    Tile("C").SetSharedMesh(nullptr);
    a.SetEnabled(false);
    // Only B is left. Its object is switched off next, which empties the list until A is enabled
    // again.
    EXPECT_EQ(CollectDrawList(scene, 540, 960).meshes.size(), 1u);
    b.Object().SetActive(false);
    EXPECT_TRUE(CollectDrawList(scene, 540, 960).meshes.empty());
    a.SetEnabled(true);
    EXPECT_EQ(CollectDrawList(scene, 540, 960).meshes.size(), 1u);
}

TEST(MeshRegistryTest, BuildsANamedMeshOnceOnFirstUse)
{
    int builds = 0;
    MeshRegistry::RegisterBuilder("Test/Lazy",
                                  [&builds]
                                  {
                                      ++builds;
                                      return Triangle("");
                                  });
    // Registering alone must not run the builder.
    EXPECT_EQ(builds, 0);
    auto first = MeshRegistry::Find("Test/Lazy");
    auto second = MeshRegistry::Find("Test/Lazy");
    EXPECT_EQ(builds, 1);
    // Compares pointers: both lookups share one mesh, not two equal ones.
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->name, "Test/Lazy");
    // An unknown name gives null and does not throw.
    EXPECT_EQ(MeshRegistry::Find("Test/Unknown"), nullptr);
}

TEST(MeshRegistryTest, ValidityCatchesMismatchedAttributesAndStrayIndices)
{
    struct Case
    {
        const char* what;
        void (*spoil)(Mesh&);
        bool valid;
    };
    // Three vertices allow indices 0 to 2, so 3 strays past the end. Dropping one index leaves
    // two, which is no whole triangle.
    const Case cases[] = {
        {"whole", [](Mesh&) {}, true},
        {"missing normal", [](Mesh& m) { m.normals.pop_back(); }, false},
        {"missing colour", [](Mesh& m) { m.colors.pop_back(); }, false},
        {"index past the end", [](Mesh& m) { m.indices[2] = 3; }, false},
        {"half a triangle", [](Mesh& m) { m.indices.pop_back(); }, false},
    };
    for (const Case& c : cases)
    {
        // Each case gets a fresh mesh, so that one case's damage does not fail the next.
        Mesh mesh = Triangle("T");
        c.spoil(mesh);
        EXPECT_EQ(mesh.IsValid(), c.valid) << c.what;
    }
}

/*
 * Checks how a renderer's colours are resolved, which renderers reach the draw list, and how named
 * meshes are registered and validated. The fixture's renderers share one material and one mesh, so
 * a change to the material shows in all of them, while a property block affects only the renderer
 * it is set on. CollectDrawList reads the scene afresh at each call, so tests change state and
 * collect again. The mesh tests need no host.
 */
#include "Engine/Headless/HeadlessHost.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/SceneDrawList.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{
// Gives each of the three vertices a normal, a colour and a uv, which makes it a valid mesh that
// the cases below can spoil.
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
    path->SetColor(Color(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_EQ(a.ResolvedColor("_Color"), Color(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_EQ(b.ResolvedColor("_Color"), Color(0.2f, 0.4f, 0.6f, 0.5f));

    // The draw list carries the resolved colour as well, so the new alpha has to arrive there too.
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
    a.GetPropertyBlock(block);
    block.SetColor("_EmissionColor", Color(0.8f, 0.8f, 0.8f, 1));
    a.SetPropertyBlock(block);

    EXPECT_EQ(a.ResolvedColor("_EmissionColor"), Color(0.8f, 0.8f, 0.8f, 1));
    EXPECT_EQ(b.ResolvedColor("_EmissionColor"), Color::Clear());
    EXPECT_EQ(path->GetColor("_EmissionColor"), Color::Clear());
    // Properties the block does not hold still follow the material.
    path->SetColor(Color::Black());
    // The block holds only the emission colour, so "_Color" is still looked up in the material and
    // turns black.
    EXPECT_EQ(a.ResolvedColor("_Color"), Color::Black());

    // Reading back gives a copy: editing it changes nothing until written again.
    MaterialPropertyBlock copy;
    a.GetPropertyBlock(copy);
    copy.SetColor("_EmissionColor", Color::White());
    EXPECT_EQ(a.ResolvedColor("_EmissionColor"), Color(0.8f, 0.8f, 0.8f, 1));
}

TEST_F(MaterialTest, OnlyEnabledRenderersOnActiveObjectsAreDrawn)
{
    MeshRenderer& a = Tile("A");
    MeshRenderer& b = Tile("B");
    // C stays enabled and active but has no mesh, so it adds nothing to any of the counts below.
    Tile("C").SetSharedMesh(nullptr);
    a.SetEnabled(false);
    // A is disabled and C has no mesh, which leaves B.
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
    // Registering only stores the builder; the first Find runs it.
    EXPECT_EQ(builds, 0);
    auto first = MeshRegistry::Find("Test/Lazy");
    auto second = MeshRegistry::Find("Test/Lazy");
    EXPECT_EQ(builds, 1);
    // Equal pointers: both lookups share one mesh, not two equal ones.
    EXPECT_EQ(first, second);
    // The builder returned a mesh with an empty name, so the name comes from the registration.
    EXPECT_EQ(first->name, "Test/Lazy");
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
    // With three vertices the indices run from 0 to 2, so 3 is the first one outside. Dropping one
    // index leaves two, which is no whole triangle.
    const Case cases[] = {
        {"whole", [](Mesh&) {}, true},
        {"missing normal", [](Mesh& m) { m.normals.pop_back(); }, false},
        {"missing colour", [](Mesh& m) { m.colors.pop_back(); }, false},
        {"index past the end", [](Mesh& m) { m.indices[2] = 3; }, false},
        {"half a triangle", [](Mesh& m) { m.indices.pop_back(); }, false},
    };
    for (const Case& c : cases)
    {
        // A fresh mesh for each case, so one case's damage does not carry into the next.
        Mesh mesh = Triangle("T");
        c.spoil(mesh);
        EXPECT_EQ(mesh.IsValid(), c.valid) << c.what;
    }
}

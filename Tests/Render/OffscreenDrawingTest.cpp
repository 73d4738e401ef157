/*
 * Draws small scenes through a real offscreen GL renderer and checks single pixels of the result
 * against colours worked out by hand. The fixture owns a headless host and fills its current scene
 * with cameras, quads, a sun and interface items. Each test makes its own renderer, draws the
 * scene, captures the pixels and samples points whose expected content follows from the geometry.
 * Later tests draw the same scene repeatedly and compare the renderer's counters between draws, to
 * prove that unchanged layers and shadow maps are reused. Those comparisons depend on order: a
 * counter has to be read before the change whose effect it measures.
 */
#include "OffscreenFixture.h"

#include "Engine/Headless/HeadlessHost.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Mask.h"
#include "Engine/UI/RectTransform.h"

using namespace Engine;

namespace
{
// Host and renderer both use this size, so a screen position from the camera or canvas is also a
// pixel position in the captured picture.
constexpr int Size = 128;
const Color Sky = Color::Hex(0x336699);

// A square facing the camera (-z), x and y from -1 to 1.
std::shared_ptr<const Mesh> Square()
{
    Mesh mesh;
    mesh.name = "Square";
    mesh.positions = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    mesh.normals.assign(4, {0, 0, -1});
    mesh.colors.assign(4, Color::White());
    mesh.uvs.assign(4, {0, 0});
    // Two triangles share the diagonal from corner 0 to corner 2. Both run clockwise as seen from
    // -z with x to the right, matching the normals above; reversing one would turn that half away
    // from the camera.
    mesh.indices = {0, 1, 2, 0, 2, 3};
    return std::make_shared<const Mesh>(std::move(mesh));
}

struct OffscreenDrawingTest : ::testing::Test
{
    // Has to be declared before scene, which is bound to this host's current scene while the
    // members are being initialised in order.
    HeadlessHost host{HostOptions{.width = Size, .height = Size}};
    Scene& scene = host.CurrentScene();
    std::shared_ptr<const Mesh> square = Square();
    std::shared_ptr<Material> lit = Material::Create("Lit", Color::White());

    Camera& LookingAt(glm::vec3 target, const std::string& name)
    {
        SceneObject& object = scene.CreateObject(name);
        // Backs off 5 units along -z and leaves the rotation alone, so the target lies straight
        // ahead and lands in the middle of the picture, at pixel 64, 64.
        object.SetPosition(target + glm::vec3(0, 0, -5));
        auto& camera = object.AddComponent<Camera>();
        camera.SetBackgroundColor(Sky);
        return camera;
    }

    SceneObject& Quad(glm::vec3 at, glm::vec3 scale, const std::shared_ptr<Material>& material)
    {
        SceneObject& object = scene.CreateObject("Quad");
        object.SetPosition(at);
        object.SetLocalScale(scale);
        object.AddComponent<MeshRenderer>(square, material);
        return object;
    }

    // Looking straight down on a lit white floor 4 wide, under a sun that casts shadows.
    Camera& DownOnAWhiteFloor(glm::vec3 sunAngles)
    {
        Camera& camera = LookingAt({0, 0, 0}, "Main");
        // Replaces the position LookingAt chose. A pitch of 90 degrees turns the view from +z to
        // straight down, which leaves +x to the right and +z up in the picture.
        camera.Object().SetPosition({0, 6, 0});
        camera.Object().SetEulerAngles({90, 0, 0});
        SceneObject& sun = scene.CreateObject("Sun");
        sun.SetEulerAngles(sunAngles);
        sun.AddComponent<Light>().SetShadowStrength(0.8f);
        // The same pitch turns the square's -z normal to +y, so the floor faces the camera and the
        // sun. The mesh runs from -1 to 1, so a scale of 4 makes it reach from -4 to 4 in x and z.
        Quad({0, 0, 0}, {4, 4, 1}, lit).SetEulerAngles({90, 0, 0});
        return camera;
    }

    // A level white square over the floor, casting a shadow on it.
    SceneObject& Tile(glm::vec3 at, float size)
    {
        // The size is half the edge length, because the mesh is 2 units wide: size 0.5 at x -1
        // covers x from -1.5 to -0.5.
        SceneObject& tile = Quad(at, {size, size, 1}, lit);
        tile.SetEulerAngles({90, 0, 0});
        return tile;
    }

    static std::shared_ptr<Material> Flat(Color color, bool transparent = false)
    {
        auto material = Material::Create(
            "Flat", color, transparent ? Material::RenderMode::Transparent : Material::RenderMode::Opaque);
        // Without lighting the drawn colour is the material's own, so tests can compare pixels
        // with the exact colour they passed in.
        material->SetUnlit(true);
        return material;
    }
};
} // namespace

// Creation order is the reverse of the order needed for blending, so the test passes only if the
// renderer itself puts opaque meshes before transparent ones.
TEST_F(OffscreenDrawingTest, MeshesFaceTheCameraAndTransparencyBlendsOverOpaque)
{
    REQUIRE_OFFSCREEN(renderer, Size, Size);
    LookingAt({0, 0, 0}, "Main");
    // Made first, drawn last: the half-transparent blue square in front covers the left half.
    Quad({-1.5f, 0, -1}, {1.5f, 3, 1}, Flat(Color(0, 0, 1, 0.5f), true));
    Quad({0, 0, 0}, {1, 1, 1}, Flat(Color(1, 0, 0)));
    renderer->Draw(scene);
    const Picture picture = Capture(*renderer);

    // The samples are, in order, red alone right of the centre line, blue over red just left of
    // it, blue over the sky at the far left, and bare sky in the top right corner.
    EXPECT_TRUE(SameColour(picture.At(80, 64), Color(1, 0, 0)));
    EXPECT_TRUE(SameColour(picture.At(56, 64), Color(0.5f, 0, 0.5f)));
    EXPECT_TRUE(SameColour(picture.At(4, 64), Sky * 0.5f + Color(0, 0, 0.5f)));
    EXPECT_TRUE(SameColour(picture.At(124, 124), Sky));
}

TEST_F(OffscreenDrawingTest, LightShadesFacesAndOverridesTintOneRenderer)
{
    REQUIRE_OFFSCREEN(renderer, Size, Size);
    LookingAt({0, 0, 0}, "Main");
    auto shared = Material::Create("Lit", Color::White());
    SceneObject& left = Quad({-1.2f, 0, 0}, {1, 1, 1}, shared);
    Quad({1.2f, 0, 0}, {1, 1, 1}, shared);
    // The block belongs to one renderer while the material is shared, so the right square shows
    // what the material looks like without the override.
    MaterialPropertyBlock glow;
    glow.SetColor(Material::EmissionProperty, Color(0.6f, 0, 0));
    left.GetComponent<MeshRenderer>()->SetPropertyBlock(glow);
    renderer->Draw(scene);
    const Picture picture = Capture(*renderer);

    // Columns 28 and 100 both lie 36 pixels from the centre, one on each square, so the two
    // samples see mirrored geometry.
    const Color plain = picture.At(100, 64), glowing = picture.At(28, 64);
    // Lit but not blown out: ambient and sun together stay below white on a face turned sideways.
    EXPECT_GT(plain.r, 0.3f);
    EXPECT_LT(plain.r, 0.98f);
    // The emission has no green, so green must match the plain square. Red has to rise by only 0.2
    // of the 0.6 added, since a stored channel cannot go above 1.
    EXPECT_NEAR(glowing.g, plain.g, 0.02f);
    EXPECT_GT(glowing.r, plain.r + 0.2f);
}

TEST_F(OffscreenDrawingTest, RenderTexturesShowInRawImagesUnderTheInterface)
{
    REQUIRE_OFFSCREEN(renderer, Size, Size);
    LookingAt({0, 0, 0}, "Main");
    // A second stage far away, seen only by the preview camera.
    Quad({100, 0, 0}, {3, 3, 1}, Flat(Color(0, 1, 0)));
    Camera& preview = LookingAt({100, 0, 0}, "Preview");
    // With a target texture set, this camera draws into its own 32 by 32 picture, which the raw
    // image below then shows.
    preview.SetTargetTexture(RenderTexture::Create(32, 32, 16));

    auto& canvas = scene.CreateObject("Canvas").AddComponent<UI::Canvas>();
    // The reference resolution equals the screen size, so one canvas unit is one pixel. Positions
    // are offsets from the parent's centre: a centre of 40, 40 lands on pixel 104, 104, and a size
    // of 40 then covers 84 to 124.
    canvas.SetReferenceResolution({Size, Size});
    auto place = [&](const std::string& name, SceneObject& parent, glm::vec2 centre,
                     glm::vec2 size) -> SceneObject&
    {
        SceneObject& object = scene.CreateObject(name, &parent);
        auto& rect = object.AddComponent<UI::RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(centre);
        return object;
    };
    // Top right: the render texture. Bottom left: a disc. Bottom right: a half-faded white.
    place("Preview", canvas.Object(), {40, 40}, {40, 40}).AddComponent<UI::RawImage>(preview.TargetTexture());
    auto& disc =
        place("Disc", canvas.Object(), {-40, -40}, {40, 40}).AddComponent<UI::Image>(nullptr, Color(1, 1, 0));
    // A radius of half the 40 unit side rounds the square into a disc. Pixel 6, 6 is still inside
    // the square, but 18 pixels from its centre at 24, 24 on both axes, about 25 away and so
    // outside the radius.
    disc.SetCornerRadius(20);
    SceneObject& faded = place("Faded", canvas.Object(), {40, -40}, {40, 40});
    faded.AddComponent<UI::Image>(nullptr, Color::White());
    faded.AddComponent<UI::CanvasGroup>().SetAlpha(0.5f);
    // Top left: a mask 20 wide clipping a child twice its width.
    SceneObject& window = place("Window", canvas.Object(), {-40, 40}, {20, 20});
    window.AddComponent<UI::Mask>();
    // The window covers columns 14 to 34 and this child 4 to 44. Column 10 is therefore inside the
    // child but outside the mask, which is what the clipping check samples.
    place("Wide", window, {0, 0}, {40, 20}).AddComponent<UI::Image>(nullptr, Color(1, 0, 1));

    renderer->Draw(scene);
    const Picture picture = Capture(*renderer);
    EXPECT_TRUE(SameColour(picture.At(104, 104), Color(0, 1, 0)));
    EXPECT_TRUE(SameColour(picture.At(24, 24), Color(1, 1, 0)));
    EXPECT_TRUE(SameColour(picture.At(6, 6), Sky)) << "the disc's corner stays empty";
    EXPECT_TRUE(SameColour(picture.At(104, 24), Sky * 0.5f + Color::White() * 0.5f));
    EXPECT_TRUE(SameColour(picture.At(24, 104), Color(1, 0, 1)));
    EXPECT_TRUE(SameColour(picture.At(10, 104), Sky)) << "clipped by the mask";

    // Only the interface changes: the 3D layer and the preview are the ones already drawn, and
    // only where the interface changed is it drawn again.
    const int scenes = renderer->Drawing().SceneRedraws();
    disc.SetColor(Color(0, 0, 1));
    renderer->Draw(scene);
    const Picture again = Capture(*renderer);
    EXPECT_EQ(renderer->Drawing().SceneRedraws(), scenes);
    EXPECT_TRUE(SameColour(again.At(24, 24), Color(0, 0, 1)));
    EXPECT_TRUE(SameColour(again.At(104, 104), Color(0, 1, 0)));
    EXPECT_TRUE(SameColour(again.At(6, 6), Sky));
    // Moves the disc's centre from pixel 24, 24 to 24, 64. Both the place it left and the place it
    // enters have to be redrawn, or the old disc would remain in the picture.
    UI::RectTransform::Ensure(disc.Object()).SetAnchoredPosition({-40, 0});
    renderer->Draw(scene);
    const Picture moved = Capture(*renderer);
    EXPECT_TRUE(SameColour(moved.At(24, 64), Color(0, 0, 1)));
    EXPECT_TRUE(SameColour(moved.At(24, 24), Sky)) << "the disc left a copy behind";
    EXPECT_TRUE(SameColour(moved.At(104, 24), Sky * 0.5f + Color::White() * 0.5f));
    // Items go and come: the list is shorter, then longer.
    faded.SetActive(false);
    renderer->Draw(scene);
    EXPECT_TRUE(SameColour(Capture(*renderer).At(104, 24), Sky)) << "a hidden item still shows";
    // Centred on pixel 64, 24, away from the other items. The checks below also confirm that the
    // disc and the hidden item kept their state while the list grew.
    place("Late", canvas.Object(), {0, -40}, {20, 20}).AddComponent<UI::Image>(nullptr, Color(1, 0, 0));
    renderer->Draw(scene);
    const Picture late = Capture(*renderer);
    EXPECT_TRUE(SameColour(late.At(64, 24), Color(1, 0, 0)));
    EXPECT_TRUE(SameColour(late.At(24, 64), Color(0, 0, 1)));
    EXPECT_TRUE(SameColour(late.At(104, 24), Sky));
}

TEST_F(OffscreenDrawingTest, AShadowFollowsItsCasterAndTheMapIsDrawnOnlyWhenSomethingMoved)
{
    REQUIRE_OFFSCREEN(renderer, Size, Size);
    // The sun low in the south: a shadow falls north (up the picture) of what stands on the floor.
    Camera& camera = DownOnAWhiteFloor({45, 0, 0});
    SceneObject& caster = Tile({-1, 1, 0}, 0.5f);
    auto floorAt = [&](const Picture& picture, float x)
    {
        // Projects a floor point at z 1.3 to its pixel. With the sun at 45 degrees a shadow shifts
        // north by the caster's height, so a tile at height 1 covering z -0.5 to 0.5 shades z 0.5
        // to 1.5. The sample lies in that shadow and clear of the tile itself.
        const glm::vec3 at = camera.WorldToScreenPoint({x, 0, 1.3f});
        return picture.At(static_cast<int>(at.x), static_cast<int>(at.y)).g;
    };

    renderer->Draw(scene);
    const Picture before = Capture(*renderer);
    const int drawn = renderer->Drawing().ShadowMapRedraws();
    EXPECT_LT(floorAt(before, -1), floorAt(before, 1) - 0.1f) << "no shadow north of the caster";
    const int scenes = renderer->Drawing().SceneRedraws();
    renderer->Draw(scene);
    EXPECT_EQ(renderer->Drawing().ShadowMapRedraws(), drawn) << "drawn again though nothing moved";

    caster.SetPosition({1, 1, 0});
    renderer->Draw(scene);
    const Picture after = Capture(*renderer);
    EXPECT_EQ(renderer->Drawing().ShadowMapRedraws(), drawn + 1);
    // The baseline was read before the draw in which nothing moved, so a total of one more also
    // means that draw left the 3D layer alone.
    EXPECT_EQ(renderer->Drawing().SceneRedraws(), scenes + 1);
    EXPECT_LT(floorAt(after, 1), floorAt(after, -1) - 0.1f) << "the shadow stayed behind";
    // The spot the shadow left must be as bright as one that was lit in the first picture, within
    // a tighter tolerance than the shadow checks use.
    EXPECT_NEAR(floorAt(after, -1), floorAt(before, 1), 0.02f);
}

// Checks both halves of a partial shadow update: fewer casters are drawn while one moves, and the
// final picture is the same as one made without any earlier frames.
TEST_F(OffscreenDrawingTest, ACasterMovingAmongStillOnesIsDrawnAloneAndLeavesTheMapAsAWholeRedrawWould)
{
    REQUIRE_OFFSCREEN(renderer, Size, Size);
    DownOnAWhiteFloor({50, 20, 0});
    for (const glm::vec3 at :
         {glm::vec3(-1.5f, 0.8f, -1.5f), glm::vec3(0, 0.5f, -1.5f), glm::vec3(1.5f, 1.0f, -1.5f),
          glm::vec3(-1.5f, 0.6f, 0.2f), glm::vec3(1.5f, 0.7f, 0.2f), glm::vec3(0, 0.9f, 1.6f)})
        Tile(at, 0.3f);
    SceneObject& cart = Tile({-1, 0.4f, -0.5f}, 0.35f);

    renderer->Draw(scene);
    const int whole = renderer->Drawing().ShadowCastersDrawn();
    cart.SetPosition({0, 0.4f, -0.5f}); // sets off: the still ones are put apart
    renderer->Draw(scene);
    // Read after the cart's first move, because that draw separates moving from still casters and
    // is not held to the lower count.
    const int redraws = renderer->Drawing().ShadowMapRedraws();
    for (const glm::vec3 at :
         {glm::vec3(0.6f, 0.4f, -0.5f), glm::vec3(1.2f, 0.8f, -1.3f)}) // over a still one
    {
        cart.SetPosition(at);
        renderer->Draw(scene);
        // This count describes the latest map drawing rather than a running total, otherwise it
        // could not drop below the first full draw.
        EXPECT_LT(renderer->Drawing().ShadowCastersDrawn(), whole) << "at x " << at.x;
    }
    EXPECT_EQ(renderer->Drawing().ShadowMapRedraws(), redraws + 2);
    const Picture patched = Capture(*renderer);

    std::string error;
    auto fresh = MakeOffscreen(Size, Size, error);
    ASSERT_TRUE(fresh) << error;
    // A new renderer has no earlier shadow map to build on, so it has to draw every caster and
    // serves as the reference.
    fresh->Draw(scene);
    const Picture drawnWhole = Capture(*fresh);
    int differing = 0;
    // Compares raw bytes with no tolerance, so a shadow edge that is off by a single level in one
    // pixel fails the test.
    for (std::size_t i = 0; i < patched.rgba.size(); ++i)
        differing += patched.rgba[i] != drawnWhole.rgba[i] ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

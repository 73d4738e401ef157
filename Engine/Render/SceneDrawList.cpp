/*
 * Takes a snapshot of a scene as one DrawList, so that drawing can work from plain values and
 * shared meshes and textures instead of live components. CollectDrawList starts an empty list and
 * passes it through the collectors for cameras, light, meshes and interface, each filling its own
 * part. The order of entries carries meaning for the interface, where later items lie over earlier
 * ones. Interface geometry is converted here from screen units to pixels of the requested output
 * size, while meshes stay in model space beside their matrix.
 */
#include "Engine/Render/SceneDrawList.h"

#include "Engine/Input.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Scene.h"
#include "Engine/UI/CanvasWalk.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/Text.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

namespace
{
void CollectCameras(const Scene& scene, DrawList& list)
{
    std::vector<Camera*> cameras;
    for (Camera* camera : scene.FindObjectsOfType<Camera>())
        if (camera->IsActiveAndEnabled()) cameras.push_back(camera);
    // The sort is stable, so cameras of equal depth keep the order in which the scene returned
    // them.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b)
                     {
                         // Cameras with a target texture come first whatever their depth: one at
                         // depth 5 with a target precedes one at depth 0 without. Depth decides
                         // only within each group.
                         if (static_cast<bool>(a->TargetTexture()) != static_cast<bool>(b->TargetTexture()))
                             return static_cast<bool>(a->TargetTexture());
                         return a->Depth() < b->Depth();
                     });
    for (const Camera* camera : cameras)
    {
        CameraView view;
        view.view = camera->ViewMatrix();
        view.projection = camera->ProjectionMatrix();
        view.position = camera->Object().Position();
        view.background = camera->BackgroundColor();
        view.target = camera->TargetTexture();
        list.cameras.push_back(view);
    }
}

void CollectLight(const Scene& scene, DrawList& list)
{
    const Light* light = scene.FindObjectOfType<Light>();
    // Without an enabled light the list keeps the light values it was constructed with.
    if (!light || !light->Enabled()) return;
    // The light shines along its forward axis, so the direction towards it is the opposite.
    list.light.towardsLight = -light->Object().Forward();
    list.light.color = light->Color();
    list.light.intensity = light->Intensity();
    list.light.ambientSky = light->AmbientSky();
    list.light.ambientGround = light->AmbientGround();
    list.light.shadowStrength = light->ShadowStrength();
}

void CollectMeshes(const Scene& scene, DrawList& list)
{
    for (const MeshRenderer* renderer : scene.FindObjectsOfType<MeshRenderer>())
    {
        // Visibility includes having a mesh and a material, which makes the dereference below
        // valid.
        if (!renderer->IsVisible()) continue;
        const Material& material = *renderer->SharedMaterial();
        MeshDraw draw;
        draw.mesh = renderer->SharedMesh();
        draw.model = renderer->Object().LocalToWorld();
        draw.color = renderer->ResolvedColor(Material::ColorProperty);
        draw.emission = renderer->ResolvedColor(Material::EmissionProperty);
        // Uses the resolved colour, so a renderer's own override tints its glow too: emission 0.5
        // on a colour channel of 0.8 gives 0.4.
        if (material.EmissionTinted()) draw.emission = draw.emission * draw.color;
        draw.specular = renderer->ResolvedColor(Material::SpecularProperty);
        draw.transparent = material.Mode() == Material::RenderMode::Transparent;
        draw.unlit = material.Unlit();
        draw.castShadows = renderer->CastShadows();
        list.meshes.push_back(std::move(draw));
    }
}

// Rounded buttons float a little above the screen on a soft shadow.
void AddButtonShadow(DrawList& list, const UiDraw& face)
{
    // Corners 0 and 1 span the height, so the offset follows the button when it is rotated. A face
    // 50 pixels high gets a shadow moved by 4 pixels with softness 7; below about 14 pixels the
    // softness stays at 2.
    const float height = glm::length(face.corners[1] - face.corners[0]);
    const glm::vec2 down = (face.corners[0] - face.corners[1]) * 0.08f;
    // The copy brings along the corner radius and the clip rectangle, so the shadow is cut off
    // where its button is.
    UiDraw shadow = face;
    for (glm::vec2& c : shadow.corners)
        c += down;
    shadow.softness = std::max(2.0f, height * 0.14f);
    // Scaled by the face's alpha so that a fading button takes its shadow with it.
    shadow.color = Color(0.1f, 0.12f, 0.2f, 0.35f * face.color.a);
    // Added before the caller adds the face, which puts the shadow underneath.
    list.ui.push_back(std::move(shadow));
}

void CollectInterface(const Scene& scene, DrawList& list, glm::vec2 toPixels)
{
    UI::WalkCanvases(scene,
                     [&](const UI::UiNode& node)
                     {
                         // Looked up once per object; its tint colours every graphic on that
                         // object, labels included.
                         const auto* selectable = node.object.GetComponent<UI::Selectable>();
                         const Color tint = selectable ? selectable->CurrentTint() : Color::White();
                         // Canvas units to pixels: the object's scale on screen.
                         const float scale = std::abs(node.object.LossyScale().y) * toPixels.y;
                         for (const UI::Graphic* graphic : node.object.GetComponents<UI::Graphic>())
                         {
                             if (!graphic->Enabled()) continue;
                             UiDraw draw;
                             const auto corners = graphic->GetRectTransform().GetWorldCorners();
                             for (std::size_t i = 0; i < 4; ++i)
                                 draw.corners[i] = glm::vec2(corners[i]) * toPixels;
                             Color color = graphic->Color() * tint;
                             color.a *= node.alpha;
                             draw.color = color;
                             draw.clipped = node.clipped;
                             draw.clip = {node.clip.XMin() * toPixels.x, node.clip.YMin() * toPixels.y,
                                          node.clip.XMax() * toPixels.x, node.clip.YMax() * toPixels.y};
                             if (const auto* image = dynamic_cast<const UI::Image*>(graphic))
                             {
                                 // Radius and softness use the vertical scale alone, as each is a
                                 // single number even when the two axes scale differently.
                                 draw.cornerRadius = image->CornerRadius() * scale;
                                 draw.softness = image->Softness() * scale;
                                 if (image->Sprite()) draw.texture = image->Sprite()->texture;
                                 // Needs the radius set above, and must run before the face itself
                                 // is added.
                                 if (selectable && !image->Sprite() && image->CornerRadius() > 0.0f)
                                     AddButtonShadow(list, draw);
                             }
                             else if (const auto* raw = dynamic_cast<const UI::RawImage*>(graphic))
                             {
                                 // A raw image without a texture draws nothing, whereas an image
                                 // without a sprite is still added as a plain coloured shape.
                                 if (!raw->Texture()) continue;
                                 draw.texture = raw->Texture();
                             }
                             else if (const auto* text = dynamic_cast<const UI::Text*>(graphic))
                             {
                                 draw.kind = UiDraw::Kind::Text;
                                 draw.text = text->GetText();
                                 draw.pixelSize =
                                     std::max(1, static_cast<int>(std::lround(text->FontSize() * scale)));
                                 // The size above is at least 1, so the clamp's bounds are always
                                 // in order. A minimum that rounds to 40 with a size of 36 becomes
                                 // 36.
                                 draw.minPixelSize = std::clamp(
                                     static_cast<int>(std::lround(text->MinFontSize() * scale)), 1, draw.pixelSize);
                                 draw.alignX = UI::HorizontalFraction(text->Alignment());
                                 draw.alignY = UI::VerticalFraction(text->Alignment());
                                 draw.wrap = text->Wrap();
                                 if (text->HasShadow())
                                 {
                                     draw.shadow = text->ShadowColor();
                                     // Follows the text's final alpha, with tint and node alpha
                                     // included: a 0.5 shadow on half-faded text ends at 0.25.
                                     draw.shadow.a *= color.a;
                                 }
                             }
                             list.ui.push_back(std::move(draw));
                         }
                     });
}
} // namespace

DrawList CollectDrawList(const Scene& scene, int width, int height)
{
    DrawList list;
    CollectCameras(scene, list);
    CollectLight(scene, list);
    CollectMeshes(scene, list);
    // Pixels per screen unit on each axis, for example 2 when 1920 pixels show a screen 960 wide.
    // The lower bound of 1 avoids dividing by zero while the screen has no size.
    const glm::vec2 toPixels(static_cast<float>(width) / static_cast<float>(std::max(Screen::Width(), 1)),
                             static_cast<float>(height) / static_cast<float>(std::max(Screen::Height(), 1)));
    CollectInterface(scene, list, toPixels);
    return list;
}

} // namespace Engine

/*
 * Lights and tints a track marker through each renderer's property block, leaving the shared
 * material unchanged. The block is read back before every change, so setting the brightness keeps
 * the colour and the other way round.
 */
#include "Project Data/Game/Scripts/GamePlay/Game/PathHighlight.h"

#include "Engine/Animator.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/SceneObject.h"

namespace Pomora::Orevane
{

void PathHighlight::Awake()
{
    animatorRef = GetComponent<Engine::Animator>();
    toLowerPositionProperty = Engine::Animator::StringToHash("ToLowPosition");
    // Set to the opposite state first, or Highlight(false) would return early and never write the
    // dim brightness.
    highlightState = true;
    Highlight(false);
}

void PathHighlight::Highlight(bool state)
{
    if (state == highlightState) return;
    const float v = state ? 0.8f : 0.57f;
    for (Engine::MeshRenderer* renderer : renderers)
    {
        renderer->GetPropertyBlock(propertyBlock);
        propertyBlock.SetColor(Engine::Material::EmissionProperty, {v, v, v, 1.0f});
        renderer->SetPropertyBlock(propertyBlock);
    }
    highlightState = state;
}

void PathHighlight::TakeColour(const Engine::Color& tile)
{
    for (Engine::MeshRenderer* renderer : renderers)
    {
        renderer->GetPropertyBlock(propertyBlock);
        // Multiplies the material's own colour, not the block's, so repeated calls do not build up
        // tint.
        propertyBlock.SetColor(Engine::Material::ColorProperty, tile * renderer->SharedMaterial()->Color());
        renderer->SetPropertyBlock(propertyBlock);
    }
}

void PathHighlight::PutDown()
{
    animatorRef->SetTrigger(toLowerPositionProperty);
}

void PathHighlight::Disable()
{
    Object().SetActive(false);
}

} // namespace Pomora::Orevane

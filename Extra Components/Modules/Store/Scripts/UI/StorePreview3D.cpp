/*
 * Renders a turning model into a texture through the stage's own camera. Init needs previewCamera
 * set, and creates the texture that OnDestroy later detaches and releases.
 */
#include "Extra Components/Modules/Store/Scripts/UI/StorePreview3D.h"

#include "Engine/Render/Camera.h"
#include "Engine/Scene.h"
#include "Engine/SceneObject.h"
#include "Engine/Time.h"
#include "Extra Components/Modules/Store/Scripts/ProductData.h"

namespace Pomora::Store
{

void StorePreview3D::Init()
{
    Object().SetPosition(spawnPosition);
    texture = Engine::RenderTexture::Create(previewCamera->ScaledPixelWidth(),
                                            previewCamera->ScaledPixelHeight(), 16);
    previewCamera->SetTargetTexture(texture);
}

void StorePreview3D::SpawnProduct(ProductData& data)
{
    if (prefab) OwnerScene().Destroy(*prefab);
    // Cleared before the early return, so a product without a model leaves no pointer to the
    // destroyed one.
    prefab = nullptr;
    const Engine::ObjectTemplate* model = data.PreviewPrefab();
    if (!model) return;
    prefab = &OwnerScene().Instantiate(*model, prefabParent);
    prefab->SetLocalPosition(glm::vec3(0.0f));
    // glm's constructor takes w first, so this is no rotation. The turn builds up on prefabParent,
    // and a new model joins it at the current angle.
    prefab->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    prefab->SetLocalScale(glm::vec3(1.0f));
}

void StorePreview3D::Update()
{
    // Scaled by frame time: 90 degrees a second over 0.02 s turns 1.8 degrees.
    if (prefabParent && turnSpeed != 0.0f)
        prefabParent->Rotate({0.0f, turnSpeed * Engine::Time::DeltaTime(), 0.0f});
}

void StorePreview3D::OnDestroy()
{
    if (previewCamera) previewCamera->SetTargetTexture(nullptr);
    texture.reset();
}

} // namespace Pomora::Store

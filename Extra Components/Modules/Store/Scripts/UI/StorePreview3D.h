#pragma once

#include "Engine/Behaviour.h"
#include "Engine/Render/Texture.h"

#include <glm/vec3.hpp>

#include <memory>

namespace Engine
{
class Camera;
class SceneObject;
} // namespace Engine

namespace Pomora::Store
{

class ProductData;

// A stage away from the board where the selected product turns before its own camera, whose
// picture the store page shows.
class StorePreview3D : public Engine::Behaviour
{
public:
    // Editor-set.
    Engine::Camera* previewCamera = nullptr;
    Engine::SceneObject* prefabParent = nullptr;
    glm::vec3 spawnPosition{0.0f};
    // Degrees a second the model turns about the vertical; 0 keeps it still.
    float turnSpeed = 0.0f;

    const std::shared_ptr<Engine::RenderTexture>& Texture() const { return texture; }
    Engine::SceneObject* Prefab() const { return prefab; }

    virtual void Init();
    virtual void SpawnProduct(ProductData& data);

    void Update() override;
    // The picture goes with the stage.
    void OnDestroy() override;

protected:
    std::shared_ptr<Engine::RenderTexture> texture;
    Engine::SceneObject* prefab = nullptr;
};

} // namespace Pomora::Store

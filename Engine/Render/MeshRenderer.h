#pragma once

#include "Engine/Behaviour.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"

#include <memory>
#include <string_view>

namespace Engine
{

// Draws a mesh with a shared material at its object's placement while it is enabled and its
// object active. The material is never copied: per-renderer colours go in a property block.
class MeshRenderer : public Behaviour
{
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Engine::Mesh> mesh, std::shared_ptr<Engine::Material> material)
        : mesh_(std::move(mesh)), material_(std::move(material))
    {
    }
    // The mesh registered under that name (none if unknown).
    MeshRenderer(std::string_view meshName, std::shared_ptr<Engine::Material> material)
        : MeshRenderer(MeshRegistry::Find(meshName), std::move(material))
    {
    }

    const std::shared_ptr<const Engine::Mesh>& SharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<const Engine::Mesh> mesh) { mesh_ = std::move(mesh); }
    const std::shared_ptr<Engine::Material>& SharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Engine::Material> material) { material_ = std::move(material); }

    // Copies this renderer's overrides into `block` (which is cleared first).
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    // The colour the renderer draws a property with: its override, else the material's.
    Engine::Color ResolvedColor(std::string_view property) const;

    bool CastShadows() const { return castShadows_; }
    void SetCastShadows(bool value) { castShadows_ = value; }
    // Enabled, active, and with something to draw.
    bool IsVisible() const { return IsActiveAndEnabled() && mesh_ && material_; }

private:
    std::shared_ptr<const Engine::Mesh> mesh_;
    std::shared_ptr<Engine::Material> material_;
    MaterialPropertyBlock block_;
    bool castShadows_ = true;
};

} // namespace Engine

/*
 * Looks a colour up in the renderer's overrides, then its material if set.
 */
#include "Engine/Render/MeshRenderer.h"

namespace Engine
{

Engine::Color MeshRenderer::ResolvedColor(std::string_view property) const
{
    if (!material_) return block_.GetColor(property);
    return block_.Resolve(*material_, property);
}

} // namespace Engine

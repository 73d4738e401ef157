/*
 * Rebuilds a side slab's mesh in LateUpdate when its stretch of wall no longer matches the gap
 * between the top and bottom slabs; an unchanged span costs only a comparison.
 */
#include "Scenes/Board/GroundWalls.h"

#include "Engine/Render/MeshRenderer.h"
#include "Engine/SceneObject.h"
#include "Scenes/Models/BoardModels.h"

#include <memory>

namespace Scenes
{

void GroundWalls::LateUpdate()
{
    // A hair past the rows at each end, so no rounding opens the board's corners.
    constexpr float overlap = 1e-3f;
    const glm::vec2 rows(bottom->Position().z + bottom->LocalScale().z * 0.5f - overlap,
                         top->Position().z - top->LocalScale().z * 0.5f + overlap);
    Fit(*left, 0.5f, rows, leftBuilt_);
    Fit(*right, -0.5f, rows, rightBuilt_);
}

void GroundWalls::Fit(Engine::MeshRenderer& side, float wallX, glm::vec2 rows, glm::vec2& built)
{
    const Engine::SceneObject& slab = side.Object();
    // World z in the slab's own unscaled units: a row end 5 away on a slab scaled by 10 becomes
    // 0.5.
    const glm::vec2 span = (rows - slab.Position().z) / slab.LocalScale().z;
    if (span == built) return;
    side.SetSharedMesh(std::make_shared<const Engine::Mesh>(Models::GroundSlabBeside(wallX, span.x, span.y)));
    built = span;
}

} // namespace Scenes

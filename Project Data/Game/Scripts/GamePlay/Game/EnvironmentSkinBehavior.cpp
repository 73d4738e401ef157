/*
 * Turns the editor-set pieces into one pool of decorations, hands them out one at a time and takes
 * them all back together. Initialise must run first, because the other two methods dereference the
 * pool it creates.
 */
#include "Project Data/Game/Scripts/GamePlay/Game/EnvironmentSkinBehavior.h"

namespace Pomora::Orevane
{

void EnvironmentSkinBehavior::Initialise()
{
    std::vector<Core::MultiPoolPrefab> entries;
    for (const Engine::ObjectTemplate& piece : environmentPieces)
        entries.push_back({piece, 0.0f, false});
    environmentPool = std::make_unique<Core::PoolMultiple>(
        Core::PoolMultipleSettings{"EnvPool", entries, 2, true, nullptr});
    environmentPool->RecalculateWeights();
}

Engine::SceneObject& EnvironmentSkinBehavior::GetEnvironmentObject()
{
    return *environmentPool->GetPooledObject();
}

void EnvironmentSkinBehavior::ReturnToPoolEveryting()
{
    environmentPool->ReturnToPoolEverything();
}

} // namespace Pomora::Orevane

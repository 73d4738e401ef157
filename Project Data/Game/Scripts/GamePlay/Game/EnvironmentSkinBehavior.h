#pragma once

#include "Core/Pool/PoolMultiple.h"
#include "Engine/Behaviour.h"
#include "Engine/Color.h"
#include "Engine/ObjectTemplate.h"

#include <memory>
#include <vector>

namespace Pomora::Orevane
{

// A store skin: the board's three colours and the decorations scattered around it. The skin
// object itself stands on the board's static tiles.
class EnvironmentSkinBehavior : public Engine::Behaviour
{
public:
    // Editor-set.
    std::vector<Engine::ObjectTemplate> environmentPieces;
    Engine::Color groundColor;
    Engine::Color pathColor;
    Engine::Color staticColor;

    std::unique_ptr<Core::PoolMultiple> environmentPool;

    Engine::Color GroundColor() const { return groundColor; }
    Engine::Color PathColor() const { return pathColor; }
    Engine::Color StaticColor() const { return staticColor; }

    // Builds the decoration pool, every piece equally likely.
    void Initialise();
    // One decoration, switched on.
    Engine::SceneObject& GetEnvironmentObject();
    // Parents are left as they are.
    void ReturnToPoolEveryting();
};

} // namespace Pomora::Orevane

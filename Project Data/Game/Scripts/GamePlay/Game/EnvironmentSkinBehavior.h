#pragma once

#include "Engine/Behaviour.h"

#include <vector>

namespace Engine
{
class ObjectTemplate;
struct Color;
} // namespace Engine

namespace Core
{
class Pool;
}

namespace Pomora::Orevane
{

class EnvironmentBehaviour;

// A store skin: the board's three colours and the decorations scattered around it.
class EnvironmentSkinBehavior : public Engine::Behaviour
{
public:
    // Editor-set.
    std::vector<const Engine::ObjectTemplate*> environmentPieces;
    Engine::Color groundColor;
    Engine::Color pathColor;
    Engine::Color staticColor;

    Engine::Color GroundColor() const { return groundColor; }
    Engine::Color PathColor() const { return pathColor; }
    Engine::Color StaticColor() const { return staticColor; }

    // Builds the decoration pool, every piece equally likely.
    void Initialise();
    // One decoration, switched on.
    Engine::SceneObject& GetEnvironmentObject();
    void ReturnToPoolEveryting();

private:
    Core::Pool* environmentPool = nullptr;
};

} // namespace Pomora::Orevane

#pragma once

#include "Engine/Behaviour.h"

#include <functional>

namespace Engine
{
class Material;
struct Color;
} // namespace Engine

namespace Pomora::Orevane
{

// Recolours the four shared tile materials: every tile using one changes at once.
class ColorsController : public Engine::Behaviour
{
public:
    static ColorsController* instance;

    // Editor-set.
    Engine::Material* groundMaterial = nullptr;
    Engine::Material* pathCellMaterial = nullptr;
    Engine::Material* staticCellMaterial = nullptr;
    Engine::Material* invisibleCellMaterial = nullptr;

    // The live skin's colours.
    static Engine::Color GroundColor();
    static Engine::Color PathColor();
    static Engine::Color StaticColor();

    // Tiles grow from ground to their colours while the hole fades out; then onComplete.
    static void AppearingAnimation(float time, std::function<void()> onComplete);
    // Tiles fade back to ground while the hole fades in.
    static void HideAnimation(float time);

    void Awake() override;
};

} // namespace Pomora::Orevane

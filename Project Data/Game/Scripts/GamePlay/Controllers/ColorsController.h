#pragma once

#include "Engine/Behaviour.h"
#include "Engine/Color.h"

#include <functional>
#include <memory>

namespace Engine
{
class Material;
}

namespace Pomora::Orevane
{

// Recolours the four shared tile materials: every tile using one changes at once.
class ColorsController : public Engine::Behaviour
{
public:
    static ColorsController* instance;

    // Editor-set.
    std::shared_ptr<Engine::Material> groundMaterial;
    std::shared_ptr<Engine::Material> pathCellMaterial;
    std::shared_ptr<Engine::Material> staticCellMaterial;
    std::shared_ptr<Engine::Material> invisibleCellMaterial;

    // The live skin's colours.
    static Engine::Color GroundColor();
    static Engine::Color PathColor();
    static Engine::Color StaticColor();

    // Tiles grow from ground to their colours while the hole fades out; then onComplete.
    static void AppearingAnimation(float time, std::function<void()> onComplete);
    // Tiles fade back to ground while the hole fades in.
    static void HideAnimation(float time);

    void Awake() override;
    void OnDestroy() override;

private:
    // Where a fade takes the tiles' colours and the hole's opacity.
    struct Ends
    {
        Engine::Color pathFrom, pathTo, staticFrom, staticTo;
        float holeFrom, holeTo;
    };
    Engine::Sequence Blend(float time, Ends ends, std::function<void()> onComplete);
};

} // namespace Pomora::Orevane

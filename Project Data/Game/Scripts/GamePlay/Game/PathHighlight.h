#pragma once

#include "Engine/Behaviour.h"
#include "Engine/Render/Material.h"

#include <vector>

namespace Engine
{
class Animator;
class MeshRenderer;
} // namespace Engine

namespace Pomora::Orevane
{

// A glowing marker on the track that the cart switches off when it drives over it.
class PathHighlight : public Engine::Behaviour
{
public:
    // Editor-set.
    std::vector<Engine::MeshRenderer*> renderers;

    Engine::Animator* animatorRef = nullptr;
    Engine::MaterialPropertyBlock propertyBlock;
    int toLowerPositionProperty = 0;
    bool highlightState = false;

    void Highlight(bool state);
    // The light shines in the colour of the tile it lies on, warmed by its own material's colour.
    void TakeColour(const Engine::Color& tile);
    void PutDown();
    void Disable();

    void Awake() override;
};

} // namespace Pomora::Orevane

#pragma once

#include "Core/Tween/Tween.h"

#include <glm/vec3.hpp>
#include <memory>

namespace Engine
{
class SceneObject;
}

namespace Core
{

// The squeeze a button gives when pressed: a quick dip in scale and a springy return.
class UIPressBounce
{
public:
    // Attaches the effect to a rectangle; its size is the scale it has now.
    void Init(Engine::SceneObject& target);
    void Bounce();

private:
    Engine::SceneObject* target = nullptr;
    glm::vec3 size{1.0f};
    std::shared_ptr<TweenCase> tween = std::make_shared<TweenCase>();
};

} // namespace Core

#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine
{

// Rotation from Euler degrees applied Z, then X, then Y (about fixed axes).
glm::quat Euler(glm::vec3 degrees);
// The inverse of Euler, each angle in [0, 360).
glm::vec3 ToEuler(glm::quat rotation);
// Rotation whose forward (+z) is `forward` and whose up leans towards `up`.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = {0, 1, 0});

} // namespace Engine

#pragma once

#include "Engine/Color.h"
#include "Engine/ObjectTemplate.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace Scenes
{

struct SkinLook;

// A skin in miniature: a few tiles in its colours on a patch of its ground, a track with the
// cart and a gold bar, and its scenery. One list of parts, so that the turning stage of the
// store and the pictures of its cells show the same thing.
struct DioramaPart
{
    std::string mesh;
    glm::vec3 position{0.0f};
    float turn = 0.0f; // degrees about the vertical
    glm::vec3 scale{1.0f};
    Engine::Color color = Engine::Color::White();

    glm::mat4 Model() const;
};

// `bare`: tiles and ground only, greyed, for a product that is not there yet.
std::vector<DioramaPart> Diorama(const SkinLook& skin, bool bare = false);

// The diorama as objects (each part a mesh renderer with a material of its own, so nothing
// of the board's shared colours changes).
Engine::ObjectTemplate DioramaTemplate(const SkinLook& skin);

} // namespace Scenes

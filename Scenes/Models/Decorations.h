#pragma once

#include "Engine/Render/Mesh.h"

#include <span>
#include <string_view>

namespace Scenes::Models
{

// Scenery scattered round the board, each standing on y = 0 within one cell. Skins pick their
// set from these by name.
struct Decoration
{
    std::string_view name;
    Engine::Mesh (*build)();
};

std::span<const Decoration> Decorations();

} // namespace Scenes::Models

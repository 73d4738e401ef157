#pragma once

#include "Engine/ObjectTemplate.h"

#include <memory>
#include <string>

namespace Engine
{
class Material;
class SceneObject;
} // namespace Engine

namespace Scenes
{

// The board's shared materials. The four tile materials are the ones the colours controller
// recolours; props keep their models' own colours; the route's lights shine through.
struct BoardMaterials
{
    std::shared_ptr<Engine::Material> ground;
    std::shared_ptr<Engine::Material> pathCell;
    std::shared_ptr<Engine::Material> staticCell;
    std::shared_ptr<Engine::Material> invisibleCell;
    std::shared_ptr<Engine::Material> props;
    std::shared_ptr<Engine::Material> highlight;

    static BoardMaterials Make();
};

Engine::ObjectTemplate CellTemplate(const BoardMaterials& materials);
Engine::ObjectTemplate RailsTemplate(const BoardMaterials& materials);
Engine::ObjectTemplate GoldItemTemplate(const BoardMaterials& materials);
Engine::ObjectTemplate MineTemplate(const BoardMaterials& materials);
Engine::ObjectTemplate PathHighlightTemplate(const BoardMaterials& materials);
// A decoration showing the scenery model of that piece name.
Engine::ObjectTemplate DecorationTemplate(const std::string& piece,
                                          std::shared_ptr<Engine::Material> material);

// The cart: tagged "Player", with its trigger volume, model and tunnel clips.
void BuildCart(Engine::SceneObject& cart, const BoardMaterials& materials);

} // namespace Scenes

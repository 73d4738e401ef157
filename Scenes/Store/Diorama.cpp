/*
 * Lays out a skin's miniature as a flat list of parts and can turn that list into scene objects.
 * Diorama chooses meshes, places and colours; DioramaPart::Model gives a part's matrix to code
 * that draws without a scene, while DioramaTemplate sets the same position, turn and scale on
 * objects. A change to one of these two routes has to be matched in the other.
 */
#include "Scenes/Store/Diorama.h"

#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Scene.h"
#include "Engine/SceneObject.h"
#include "Scenes/Board/Board.h"
#include "Scenes/Models/BoardModels.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Scenes
{

namespace
{

namespace Names = Models::Names;

Engine::Color Grey(const Engine::Color& c)
{
    // The weights add up to 1, so a colour that is already grey keeps its brightness.
    const float y = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return {y, y, y, c.a};
}

DioramaPart Part(std::string_view mesh, glm::vec3 position, float turn = 0.0f,
                 glm::vec3 scale = glm::vec3(1.0f), Engine::Color color = Engine::Color::White())
{
    return {std::string(mesh), position, turn, scale, color};
}

} // namespace

glm::mat4 DioramaPart::Model() const
{
    // A point is scaled first, then turned, then moved, so neither the turn nor the scale shifts
    // the part's position.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, glm::radians(turn), glm::vec3(0.0f, 1.0f, 0.0f));
    return glm::scale(m, scale);
}

std::vector<DioramaPart> Diorama(const SkinLook& skin, bool bare)
{
    const auto tint = [bare](Engine::Color c) { return bare ? Grey(c) : c; };
    std::vector<DioramaPart> parts;
    // A patch of the skin's ground under two rows of three tiles, the slab's top level with
    // the tiles' feet.
    parts.push_back(Part(Names::GroundSlab, {0.0f, -Models::TileHeight - 0.15f, 0.0f}, 0.0f,
                         {4.4f, 0.3f, 3.4f}, tint(skin.groundColor)));
    for (int x = -1; x <= 1; ++x)
    {
        // Only the middle tile of this row has the path's colour; the two beside it carry the
        // scenery.
        const bool scenery = x != 0;
        parts.push_back(Part(Names::Tile, {float(x), 0.0f, 0.5f}, 0.0f, glm::vec3(1.0f),
                             tint(scenery ? skin.staticColor : skin.pathColor)));
        parts.push_back(
            Part(Names::Tile, {float(x), 0.0f, -0.5f}, 0.0f, glm::vec3(1.0f), tint(skin.pathColor)));
    }
    // A bare call ends before skin.pieces is read, so its list may be empty; a full one needs at
    // least one piece.
    if (bare) return parts;
    for (int x = -1; x <= 1; ++x)
        parts.push_back(Part(Names::RailStraight, {float(x), 0.0f, -0.5f}, 90.0f));
    parts.push_back(Part(Names::Cart, {0.0f, Models::RailTop, -0.5f}, 90.0f));
    parts.push_back(Part(Names::GoldBar, {0.0f, 0.0f, 0.5f}, 20.0f));
    // The landmark stands a size larger, as on the board.
    parts.push_back(Part("Decoration/" + skin.pieces.front(), {-1.0f, 0.0f, 0.5f}, 0.0f, glm::vec3(1.25f)));
    // A skin with a single piece shows it on both sides.
    const std::string& second = skin.pieces.size() > 1 ? skin.pieces[1] : skin.pieces.front();
    parts.push_back(Part("Decoration/" + second, {1.0f, 0.0f, 0.5f}, 40.0f));
    return parts;
}

Engine::ObjectTemplate DioramaTemplate(const SkinLook& skin)
{
    // The list is built now and kept by the template, which therefore needs no SkinLook when it is
    // run later.
    return {"Diorama/" + skin.name, [parts = Diorama(skin)](Engine::SceneObject& root)
            {
                for (const DioramaPart& part : parts)
                {
                    Engine::SceneObject& object = root.OwnerScene().CreateObject(part.mesh, &root);
                    object.SetLocalPosition(part.position);
                    object.SetLocalEulerAngles({0.0f, part.turn, 0.0f});
                    object.SetLocalScale(part.scale);
                    object.AddComponent<Engine::MeshRenderer>(
                        part.mesh, Engine::Material::Create(part.mesh, part.color));
                }
            }};
}

} // namespace Scenes

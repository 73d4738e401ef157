/*
 * Reads board skins from a JSON file into two process-wide maps keyed by skin name: one holds the
 * parsed look, the other a template that builds the skin as a scene object. LoadSkinTemplates
 * checks the whole list before it touches either map, so a bad entry leaves what was loaded
 * earlier as it was. The lookups return pointers into the maps, or null for a name that is not
 * there.
 */
#include "Engine/Log.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Scene.h"
#include "Project Data/Game/Scripts/GamePlay/Game/EnvironmentSkinBehavior.h"
#include "Scenes/Board/Board.h"
#include "Scenes/Board/BoardTemplates.h"
#include "Scenes/Models/Decorations.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>

namespace Scenes
{

namespace
{


// A map keeps its entries in place as others are added, so pointers from SkinTemplate stay valid.
// Loading a skin again under the same name changes the entry behind them.
std::map<std::string, Engine::ObjectTemplate>& Registry()
{
    static std::map<std::string, Engine::ObjectTemplate> skins;
    return skins;
}

std::map<std::string, SkinLook>& Looks()
{
    static std::map<std::string, SkinLook> looks;
    return looks;
}

// Scenery keeps its models' colours, so every skin shares one plain material.
const std::shared_ptr<Engine::Material>& SceneryMaterial()
{
    static const auto material = Engine::Material::Create("Scenery");
    return material;
}

// The skins file leaves out the "Decoration/" prefix that the model names carry.
bool IsScenery(const std::string& piece)
{
    const auto all = Models::Decorations();
    return std::any_of(all.begin(), all.end(),
                       [&](const Models::Decoration& d) { return d.name == "Decoration/" + piece; });
}

Engine::Color ParseColor(const nlohmann::json& value, const std::string& where)
{
    const std::string text = value.get<std::string>();
    // Checked in full first, because stoul alone would take a sign, leading spaces or just the
    // digits before a stray letter. "#1A2B3C" passes and becomes 0x1A2B3C.
    if (text.size() != 7 || text[0] != '#' ||
        text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        throw std::invalid_argument(where + " is not a #RRGGBB colour");
    return Engine::Color::Hex(static_cast<std::uint32_t>(std::stoul(text.substr(1), nullptr, 16)));
}

// Throws on the first problem. A missing key or wrong type throws from the JSON library; the
// checks here add the entry's index, as in "skins[2].pieces".
SkinLook ParseSkin(const nlohmann::json& entry, std::size_t index)
{
    const std::string where = "skins[" + std::to_string(index) + "]";
    SkinLook skin;
    skin.name = entry.at("name").get<std::string>();
    skin.groundColor = ParseColor(entry.at("groundColor"), where + ".groundColor");
    skin.pathColor = ParseColor(entry.at("pathColor"), where + ".pathColor");
    skin.staticColor = ParseColor(entry.at("staticColor"), where + ".staticColor");
    skin.pieces = entry.at("pieces").get<std::vector<std::string>>();
    // MakeSkinTemplate takes the first piece as the landmark, so there has to be one.
    if (skin.pieces.empty()) throw std::invalid_argument(where + ".pieces is empty");
    for (const std::string& piece : skin.pieces)
        if (!IsScenery(piece))
            throw std::invalid_argument(where + ".pieces names no scenery model \"" + piece + "\"");
    return skin;
}

// The skin object stands on the board's static tiles, showing its first piece a size larger.
Engine::ObjectTemplate MakeSkinTemplate(SkinLook skin)
{
    // The lambda keeps its own copy of the skin, since it runs after the parsed list is gone.
    return {skin.name, [skin](Engine::SceneObject& root)
            {
                auto& behaviour = root.AddComponent<Pomora::Orevane::EnvironmentSkinBehavior>();
                for (const std::string& piece : skin.pieces)
                    behaviour.environmentPieces.push_back(DecorationTemplate(piece, SceneryMaterial()));
                behaviour.groundColor = skin.groundColor;
                behaviour.pathColor = skin.pathColor;
                behaviour.staticColor = skin.staticColor;
                Engine::SceneObject& landmark = root.OwnerScene().CreateObject("Landmark", &root);
                landmark.SetLocalScale(glm::vec3(1.25f));
                landmark.AddComponent<Engine::MeshRenderer>("Decoration/" + skin.pieces.front(),
                                                            SceneryMaterial());
            }};
}

} // namespace

bool LoadSkinTemplates(const std::string& path)
{
    std::ifstream file(path);
    if (!file)
    {
        Engine::Log::Error("[Skins] can't read " + path);
        return false;
    }
    try
    {
        const nlohmann::json root = nlohmann::json::parse(file);
        const nlohmann::json& list = root.at("skins");
        std::vector<SkinLook> skins;
        for (std::size_t i = 0; i < list.size(); ++i)
            skins.push_back(ParseSkin(list.at(i), i));
        for (SkinLook& skin : skins)
        {
            // A name already loaded, or repeated later in the list, replaces the earlier entry.
            Looks().insert_or_assign(skin.name, skin);
            // The key is copied out first: moving the skin into MakeSkinTemplate within the same
            // call would empty skin.name before the map read it.
            std::string name = skin.name;
            Registry().insert_or_assign(std::move(name), MakeSkinTemplate(std::move(skin)));
        }
        return true;
    }
    catch (const std::exception& error)
    {
        Engine::Log::Error("[Skins] " + path + ": " + error.what());
        return false;
    }
}

std::vector<std::string> LoadedSkins()
{
    // Names come out in the map's sorted order, not in the file's.
    std::vector<std::string> names;
    for (const auto& [name, look] : Looks())
        names.push_back(name);
    return names;
}

const SkinLook* FindSkinLook(const std::string& name)
{
    const auto found = Looks().find(name);
    return found == Looks().end() ? nullptr : &found->second;
}

const Engine::ObjectTemplate* SkinTemplate(const std::string& name)
{
    const auto found = Registry().find(name);
    return found == Registry().end() ? nullptr : &found->second;
}

} // namespace Scenes

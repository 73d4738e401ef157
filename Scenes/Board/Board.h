#pragma once

#include "Engine/Color.h"

#include <string>
#include <vector>

namespace Engine
{
class Scene;
class ObjectTemplate;
} // namespace Engine

namespace Pomora::Orevane
{
class LevelController;
class PlayerController;
class CameraController;
class ColorsController;
} // namespace Pomora::Orevane

namespace Scenes
{

// What the game scene's builder wires to the rest of the scene.
struct BoardRefs
{
    Pomora::Orevane::LevelController* levelController = nullptr;
    Pomora::Orevane::PlayerController* cart = nullptr;
    Pomora::Orevane::CameraController* camera = nullptr;
    Pomora::Orevane::ColorsController* colours = nullptr;
};

// Adds the board's pools, the level controller with its ground slabs, the cart, the camera
// and the colours controller with the four shared materials. Call it inside the scene's
// build, before anything takes a board object.
BoardRefs BuildBoard(Engine::Scene& scene);

// What a skin looks like: its three colours and its scenery pieces, the first the landmark.
struct SkinLook
{
    std::string name;
    Engine::Color groundColor, pathColor, staticColor;
    std::vector<std::string> pieces;
};

// Skin templates by the name the store catalogue gives a product's prefab. The skins file
// lists each skin's three colours and its decoration pieces; a bad file is logged and
// leaves the registry as it was.
bool LoadSkinTemplates(const std::string& path);
// Null for a name no loaded skin has.
const Engine::ObjectTemplate* SkinTemplate(const std::string& name);
const SkinLook* FindSkinLook(const std::string& name);
std::vector<std::string> LoadedSkins();

} // namespace Scenes

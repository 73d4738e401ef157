#pragma once

#include "Engine/Render/Texture.h"
#include "Scenes/Store/Diorama.h"

#include <memory>
#include <string>
#include <vector>

namespace Scenes
{

struct SkinLook;

// The store cells' pictures, drawn from the skins' own models on the processor, so they exist
// before any drawing backend does and headless runs see the same pictures.
namespace StorePictures
{
// Sprite names the catalogue gives a product.
std::string Opened(const std::string& skin);
std::string Locked(const std::string& skin);
inline constexpr const char* PLACEHOLDER = "Picture/Placeholder";
inline constexpr const char* ADS_ICON = "Picture/Video";

// Binds the opened and locked picture of every loaded skin, the placeholder's and the video
// icon to their builders; each is drawn the first time something shows it.
void Register(const std::vector<std::string>& skins);

// `size` pixels square, transparent round the diorama.
std::shared_ptr<Engine::Texture2D> Draw(const std::vector<DioramaPart>& parts, int size);
} // namespace StorePictures

} // namespace Scenes

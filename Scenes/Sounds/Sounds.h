#pragma once

#include "Core/Audio/AudioSettings.h"
#include "Engine/Audio/AudioClip.h"

#include <string_view>
#include <vector>

// The game's sounds by name, for the scene builders.
namespace Scenes::Sounds
{

inline constexpr std::string_view Swipe = "Swipe";
inline constexpr std::string_view CartMovement = "CartMovement";
inline constexpr std::string_view Cheer = "Cheer";
inline constexpr std::string_view CoinCollect = "CoinCollect";
inline constexpr std::string_view ButtonClick = "ButtonClick";

// Every name Find knows.
const std::vector<std::string_view>& Names();
// The sound of that name, synthesised on first use and shared afterwards (so a device uploads
// it once); null for a name it does not know.
Engine::AudioClipPtr Find(std::string_view name);
// The framework's audio settings holding the swipe, cart and button sounds.
Core::AudioSettings Settings();

} // namespace Scenes::Sounds

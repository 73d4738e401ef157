#pragma once

#include "Engine/Audio/AudioClip.h"

#include <string>

// The game's own sounds, synthesised: 44.1 kHz mono, each starting and ending on silence except
// the rumble, which is a seamless loop.
namespace Scenes::Sounds
{

// A tile sliding over the board: a short airy whoosh that lands with a soft wooden knock.
Engine::AudioClip MakeSwipe(std::string name);
// The cart on the rails: a low rumble with the clickety-clack of rail joints, looping.
Engine::AudioClip MakeCartRumble(std::string name);
// A level solved: a bright rising chime over a short burst of cheering.
Engine::AudioClip MakeCheer(std::string name);
// A coin landing in the balance: two quick bright notes.
Engine::AudioClip MakeCoinCollect(std::string name);
// A button pressed: a short tick.
Engine::AudioClip MakeButtonClick(std::string name);

} // namespace Scenes::Sounds

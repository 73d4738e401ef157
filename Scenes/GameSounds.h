#pragma once

#include "Engine/Audio/AudioClip.h"

namespace Scenes
{

// The game's own sounds, synthesised once per process.
struct GameSounds
{
    Engine::AudioClipPtr swipe;
    Engine::AudioClipPtr cartRumble; // loops
    Engine::AudioClipPtr cheer;
    Engine::AudioClipPtr coinAppear;
    Engine::AudioClipPtr coinCollect;
    Engine::AudioClipPtr button;
};

const GameSounds& Sounds();

} // namespace Scenes

#pragma once

#include "Engine/Audio/AudioClip.h"

namespace Core
{

// The game's sounds and vibration lengths (editor-set), and the player's vibration switch.
struct AudioSettings
{
    Engine::AudioClipPtr swipeClip;
    Engine::AudioClipPtr cartMovementClip;
    Engine::AudioClipPtr buttonSound;
    // Seconds.
    float shortVibration = 0.03f;
    float longVibration = 0.3f;
    bool isVibrationEnabled = true;
};

} // namespace Core

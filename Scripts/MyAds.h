#pragma once

#include "Engine/Behaviour.h"

// Reloads and re-shows the banner whenever the application comes back to the front, once the
// game UI exists.
class MyAds : public Engine::Behaviour
{
public:
    void Awake() override;
    void OnApplicationFocus(bool focused) override;
    void ShowMyBan();
};

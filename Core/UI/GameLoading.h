#pragma once

#include "Engine/Behaviour.h"

namespace Core
{

// The loading screen over the scene while it comes up. It goes once the game says it is ready.
class GameLoading : public Engine::Behaviour
{
public:
    void Awake() override;
    void OnDestroy() override;

    static void MarkAsReadyToHide();
    static bool IsReadyToHide() { return readyToHide; }

private:
    void HideScreen();

    static GameLoading* instance;
    static bool readyToHide;
};

} // namespace Core

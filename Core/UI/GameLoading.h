#pragma once

#include "Engine/Behaviour.h"

namespace Core
{

// The loading screen over the scene while it comes up. Once the game says it is ready it fades
// out (in unscaled time) and switches itself off.
class GameLoading : public Engine::Behaviour
{
public:
    void Awake() override;
    void OnDestroy() override;

    static void MarkAsReadyToHide();
    static bool IsReadyToHide() { return readyToHide; }

private:
    void HideScreen();

    bool hiding = false;
    static GameLoading* instance;
    static bool readyToHide;
};

} // namespace Core

#pragma once

#include "Engine/Behaviour.h"

#include <string>

// The menu of the platform screens ("MainScene"): the IM hub, the sign-in and the two screens of
// our own. Says hello with the platform's short notices.
class KorvelDemo : public Engine::Behaviour
{
public:
    void OpenIMScene();
    void OpenSingleScene();
    void OpenLoginScene();
    void OpenArchivesScene();

    // The platform's short notice, made and shown on the host activity's interface thread.
    static void ShowToast(const std::string& text);

    void Awake() override;
    void Start() override;
    void Update() override;
};

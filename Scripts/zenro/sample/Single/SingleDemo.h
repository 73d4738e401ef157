#pragma once

#include "Engine/Behaviour.h"
#include "Engine/Event.h"
#include "Scripts/zenro/com/q5170/sdk/single/UnionV2FcmListener.h"

#include <memory>
#include <string>

namespace Engine
{
class SceneObject;
}

// The platform's anti-addiction sign-in, where the player's leaderboard name comes from. The
// last nickname is kept under "mynnn", so the next launch knows the name before the platform
// answers.
class SingleDemo : public Engine::Behaviour
{
public:
    class UnionFcmListenerProxy : public com::q5170::sdk::single::UnionV2FcmListener
    {
    public:
        explicit UnionFcmListenerProxy(SingleDemo* demo) : demo(demo) {}

        // Raised on each successful sign-in.
        static Engine::Event<> LoginEvent;
        // Raised on each refused sign-in the game goes on after, with the platform's code and
        // message.
        static Engine::Event<int, std::string> FailEvent;

        // The screen that started the sign-in; the handlers need nothing of it, so an answer
        // arriving after the screen has gone is still taken.
        SingleDemo* demo;

        void OnSucceed(const com::q5170::sdk::single::UnionFcmUser* user) override;
        void OnFailed(int code, const std::string& message) override;
    };

    static constexpr const char* NICKNAME_KEY = "mynnn";

    // Shown as soon as a name is known; the scene decides where it leads.
    Engine::SceneObject* exGo = nullptr;
    // The sign-in game identifier the platform issued; it belongs to the deployment.
    std::string gameId;
    // The platform's refusal of the sign-in, as the screen shows it; empty while none came.
    std::string failure;

    void InitSDK();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void UnionFcmListenerProxy_LoginEvent();
    void UnionFcmListenerProxy_FailEvent(int code, std::string message);
};

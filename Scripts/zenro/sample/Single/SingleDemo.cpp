#include "Scripts/zenro/sample/Single/SingleDemo.h"

#include "Core/Localization/Texts.h"
#include "Engine/Application.h"
#include "Engine/Log.h"
#include "Engine/SceneManager.h"
#include "Engine/SceneObject.h"
#include "Engine/Storage/PersistentStorage.h"
#include "Scripts/MyLodataData.h"
#include "Scripts/zenro/com/q5170/sdk/ZenroContext.h"
#include "Scripts/zenro/com/q5170/sdk/ZenroJava.h"
#include "Scripts/zenro/com/q5170/sdk/single/UnionFcmSDK.h"
#include "Scripts/zenro/sample/SampleScreen.h"

Engine::Event<> SingleDemo::UnionFcmListenerProxy::LoginEvent;
Engine::Event<int, std::string> SingleDemo::UnionFcmListenerProxy::FailEvent;

void SingleDemo::UnionFcmListenerProxy::OnSucceed(const com::q5170::sdk::single::UnionFcmUser* user)
{
    // An answer without a user raises no event and leaves the stored nickname as it was.
    if (!user) return;
    LoginEvent.Invoke();
    MyLodataData::userName = user->nick;
    Engine::PersistentStorage::SetString(NICKNAME_KEY, user->nick);
}

void SingleDemo::UnionFcmListenerProxy::OnFailed(int code, const std::string& message)
{
    const std::string said = "code " + std::to_string(code) + ": " + message;
    // The platform refuses this player (under age, out of hours): the game must close, and says
    // why before it does.
    if (code == 2003 || code == 2005)
    {
        Engine::Log::Error("[Platform] the platform closes the game (" + said + ")");
        Engine::Application::Quit();
        return;
    }
    // Any other refusal (no platform at all among them) leaves the player a way into the game,
    // under the name stored from the last sign-in, if any.
    Engine::Log::Warning("[Platform] sign-in failed (" + said + ")");
    FailEvent.Invoke(code, message);
}

void SingleDemo::InitSDK()
{
    com::q5170::sdk::single::UnionFcmSDK::Init(gameId, com::q5170::sdk::ZenroContext::SCREEN_PORTRAIT,
                                               std::make_shared<UnionFcmListenerProxy>(this));
}

void SingleDemo::Start()
{
    InitSDK();
    if (Engine::PersistentStorage::HasKey(NICKNAME_KEY))
    {
        MyLodataData::userName = Engine::PersistentStorage::GetString(NICKNAME_KEY);
        if (exGo) exGo->SetActive(true);
    }
    UnionFcmListenerProxy::LoginEvent.Add(this, &SingleDemo::UnionFcmListenerProxy_LoginEvent);
    UnionFcmListenerProxy::FailEvent.Add(this, &SingleDemo::UnionFcmListenerProxy_FailEvent);
}

void SingleDemo::Update()
{
    if (zenro::sample::BackKeyDown()) Engine::SceneManager::LoadScene("MainScene");
}

void SingleDemo::OnDestroy()
{
    UnionFcmListenerProxy::LoginEvent.Remove(this, &SingleDemo::UnionFcmListenerProxy_LoginEvent);
    UnionFcmListenerProxy::FailEvent.Remove(this, &SingleDemo::UnionFcmListenerProxy_FailEvent);
}

void SingleDemo::UnionFcmListenerProxy_LoginEvent()
{
    failure.clear();
    if (exGo) exGo->SetActive(true);
}

void SingleDemo::UnionFcmListenerProxy_FailEvent(int code, std::string message)
{
    // No platform at all says so plainly; its technical reason is in the log.
    failure = code == com::q5170::sdk::JAVA_ERROR_CODE
                  ? Core::Texts::Get("signin.unavailable")
                  : Core::Texts::Format("signin.failed", {std::to_string(code), message});
    if (exGo) exGo->SetActive(true);
}

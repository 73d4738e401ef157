/*
 * Starts the platform sign-in when the screen opens and takes the player's name from the answer.
 * Start shows a stored nickname's screen object at once; a later success raises the static
 * LoginEvent, whose handler shows the same object, and then replaces the name in memory and in
 * storage. The handler is bound from Start to OnDestroy.
 */
#include "Scripts/zenro/sample/Single/SingleDemo.h"

#include "Engine/Application.h"
#include "Engine/SceneManager.h"
#include "Engine/SceneObject.h"
#include "Engine/Storage/PersistentStorage.h"
#include "Scripts/MyLodataData.h"
#include "Scripts/zenro/com/q5170/sdk/ZenroContext.h"
#include "Scripts/zenro/com/q5170/sdk/single/UnionFcmSDK.h"
#include "Scripts/zenro/sample/SampleScreen.h"

Engine::Event<> SingleDemo::UnionFcmListenerProxy::LoginEvent;

void SingleDemo::UnionFcmListenerProxy::OnSucceed(const com::q5170::sdk::single::UnionFcmUser* user)
{
    // An answer without a user raises no event and leaves the stored nickname as it was.
    if (!user) return;
    LoginEvent.Invoke();
    MyLodataData::userName = user->nick;
    Engine::PersistentStorage::SetString(NICKNAME_KEY, user->nick);
}

void SingleDemo::UnionFcmListenerProxy::OnFailed(int code, const std::string& /*message*/)
{
    // The platform refuses this player (under age, out of hours): the game must close.
    if (code == 2003 || code == 2005) Engine::Application::Quit();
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
}

void SingleDemo::Update()
{
    if (zenro::sample::BackKeyDown()) Engine::SceneManager::LoadScene("MainScene");
}

void SingleDemo::OnDestroy()
{
    // The event is static and outlives the screen, so a handler left in it would be called on a
    // destroyed object.
    UnionFcmListenerProxy::LoginEvent.Remove(this, &SingleDemo::UnionFcmListenerProxy_LoginEvent);
}

void SingleDemo::UnionFcmListenerProxy_LoginEvent()
{
    if (exGo) exGo->SetActive(true);
}

#include "Scripts/zenro/sample/im/KorvelDemo.h"

#include "Engine/Application.h"
#include "Engine/Java/Java.h"
#include "Engine/SceneManager.h"
#include "Scripts/zenro/com/q5170/sdk/ZenroContext.h"
#include "Scripts/zenro/sample/SampleScreen.h"

void KorvelDemo::ShowToast(const std::string& text)
{
    try
    {
        // Made and shown in Java on the activity's interface thread: a phone refuses a toast
        // from any other, and the game's code runs on its own thread.
        Engine::Java::CallStatic("rail.zenro.Notice", "show",
                                 {com::q5170::sdk::ZenroContext::instance().Activity(), text});
    }
    catch (const Engine::Java::JavaError&)
    {
        // Already in the log; a notice that cannot be shown changes nothing else.
    }
}

void KorvelDemo::OpenIMScene() { Engine::SceneManager::LoadScene("IMScene"); }
void KorvelDemo::OpenSingleScene() { Engine::SceneManager::LoadScene("SingleScene"); }
void KorvelDemo::OpenLoginScene() { Engine::SceneManager::LoadScene("LoginScene"); }
void KorvelDemo::OpenArchivesScene() { Engine::SceneManager::LoadScene("ArchivesScene"); }

void KorvelDemo::Awake() { ShowToast("Awake"); }
void KorvelDemo::Start() { ShowToast("Start"); }

void KorvelDemo::Update()
{
    // The other screens go back to a menu; this one is the top, so back leaves the application.
    if (zenro::sample::BackKeyDown()) Engine::Application::Quit();
}

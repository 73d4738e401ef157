/*
 * Runs the main menu: each Open method loads one scene, and the back key quits the application.
 * Awake and Start also show short Android notices. A notice is wrapped as a Java Runnable and
 * given to the activity, since it has to be made on the interface thread and not on the caller's.
 */
#include "Scripts/zenro/sample/im/KorvelDemo.h"

#include "Engine/Application.h"
#include "Engine/Java/Java.h"
#include "Engine/SceneManager.h"
#include "Scripts/zenro/com/q5170/sdk/ZenroContext.h"
#include "Scripts/zenro/sample/SampleScreen.h"

#include <memory>

namespace
{
using Engine::Java::Value;

// The notice as a Java Runnable, handed to the activity's interface thread.
class ToastTask : public Engine::Java::Interface
{
public:
    // Takes its own copies because run may be called after ShowToast has returned.
    ToastTask(Engine::Java::Object activity, std::string text)
        : Interface("java.lang.Runnable"), activity(std::move(activity)), text(std::move(text))
    {
    }

    void OnJavaCall(const std::string& method, const std::vector<Value>& /*args*/) override
    {
        // Runnable has the single method run; a call by another name is ignored.
        if (method != "run") return;
        const Engine::Java::Class toast = Engine::Java::FindClass("android.widget.Toast");
        // makeText only builds the notice and returns it; the call to show is what puts it on
        // screen.
        toast.CallStatic("makeText", {activity, text, toast.GetStatic("LENGTH_SHORT")}).AsObject().Call("show");
    }

private:
    Engine::Java::Object activity;
    std::string text;
};
} // namespace

void KorvelDemo::ShowToast(const std::string& text)
{
    // Covers both finding the activity and handing it the task, so Awake and Start carry on where
    // there is no activity to use.
    try
    {
        const Engine::Java::Object activity = com::q5170::sdk::ZenroContext::instance().Activity();
        activity.Call("runOnUiThread", {Engine::Java::Implement(std::make_shared<ToastTask>(activity, text))});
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

/*
 * Carries notices from the Java side onto the screen. ShowPlatformToasts polls each frame until
 * the VM has started, then Listen registers a ToastListener. An onToast call finds or builds the
 * PlatformToast object in the current scene and queues its text there. Update counts the shown
 * notice down, and the object destroys itself when the queue runs dry.
 */
#include "Scenes/PlatformToasts.h"

#include "Engine/FrameServices.h"
#include "Engine/Java/Java.h"
#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/SceneObject.h"
#include "Engine/Time.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Scenes/GameUi.h"

namespace Scenes
{
namespace
{
constexpr const char* OBJECT = "PlatformToast";

PlatformToast& Toast()
{
    Engine::Scene& scene = Engine::SceneManager::CurrentScene();
    // An object can still be found after Destroy, so a destroyed one is passed over and a new one
    // built; otherwise the notice would be queued on something about to vanish.
    if (Engine::SceneObject* found = scene.FindObject(OBJECT); found && !found->IsDestroyed())
        if (auto* toast = found->GetComponent<PlatformToast>()) return *toast;
    Engine::SceneObject& root = scene.CreateObject(OBJECT);
    auto& canvas = root.AddComponent<Engine::UI::Canvas>();
    canvas.SetReferenceResolution({1080.0f, 1920.0f});
    canvas.SetSortingOrder(1000);
    Engine::SceneObject& pill = Ui::Rect(scene, "Notice", root, {{0.5f, 0.0f}, {0.0f, 260.0f}, {600.0f, 96.0f}});
    // Mid grey: it stands out on the dark platform screens and on the bright board alike.
    Ui::Panel(pill, Engine::Color::Hex(0x4F4A63, 0.94f), 48.0f).SetRaycastTarget(false);
    Ui::Label(scene, pill, "", 40, Engine::Color::White());
    return root.AddComponent<PlatformToast>();
}

struct ToastListener : Engine::Java::Interface
{
    ToastListener() : Interface("rail.standin.ToastListener") {}
    void OnJavaCall(const std::string& method, const std::vector<Engine::Java::Value>& args) override
    {
        if (method != "onToast" || args.size() < 2) return;
        const bool isLong = args[1].AsInt() != 0;
        Toast().Queue(args[0].AsString(), isLong ? PlatformToast::LONG_SECONDS : PlatformToast::SHORT_SECONDS);
    }
};

void Listen()
{
    try
    {
        Engine::Java::CallStatic("rail.standin.Control", "setToastListener",
                                 {Engine::Java::Implement(std::make_shared<ToastListener>())});
    }
    catch (const Engine::Java::JavaError& error)
    {
        // The real platform shows its own toasts.
        Engine::Log::Info(std::string("platform toasts are the platform's own: ") + error.what());
    }
}
} // namespace

void ShowPlatformToasts()
{
    Engine::FrameServices::Register("Platform toasts", [](const Engine::FrameTime&) {
        if (!Engine::Java::Started()) return;
        // Unregistered before Listen, so there is a single attempt whether or not the Java call
        // succeeds.
        Engine::FrameServices::Unregister("Platform toasts");
        Listen();
    });
}

void PlatformToast::Queue(std::string text, float seconds)
{
    waiting.push_back({std::move(text), seconds});
    if (!showing) ShowNext();
}

void PlatformToast::ShowNext()
{
    if (waiting.empty())
    {
        showing = false;
        Engine::Destroy(Object());
        return;
    }
    Object().Find("Notice/Label")->GetComponent<Engine::UI::Text>()->SetText(waiting.front().text);
    left = waiting.front().seconds;
    waiting.pop_front();
    showing = true;
}

void PlatformToast::Update()
{
    // Unscaled time lets notices run out even while the game's time scale is zero.
    left -= Engine::Time::UnscaledDeltaTime();
    if (showing && left <= 0.0f) ShowNext();
}
} // namespace Scenes

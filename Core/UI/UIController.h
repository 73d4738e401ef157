#pragma once

#include "Core/UI/UIPage.h"
#include "Engine/Event.h"

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

namespace Core
{

// The page-based UI of a scene: the pages are the UIPage components below the controller's
// object. Pages are reached by type, through the one controller of the scene.
class UIController : public Engine::Behaviour
{
public:
    // Registers the pages below this object, then raises OnInitEnded.
    void Init();
    // Each page runs Initialise and is left hidden; then OnPagesInitialised is raised.
    void InitPages();

    Engine::Event<> OnInitEnded;
    Engine::Event<> OnPagesInitialised;
    Engine::Event<UIPage&> OnPageOpenedEvent;
    Engine::Event<UIPage&> OnPageClosedEvent;

    template <class T> static T* GetPage()
    {
        for (UIPage* page : Pages())
            if (T* typed = dynamic_cast<T*>(page)) return typed;
        return nullptr;
    }
    template <class T> static void ShowPage() { Show(GetPage<T>(), typeid(T).name()); }
    // onClosed runs once, when the page reports closed.
    template <class T> static void HidePage(std::function<void()> onClosed = {})
    {
        Hide(GetPage<T>(), typeid(T).name(), std::move(onClosed));
    }

    static void OnPageOpened(UIPage& page);
    static void OnPageClosed(UIPage& page);

    static UIController* Instance() { return instance; }
    void OnDestroy() override;

private:
    static const std::vector<UIPage*>& Pages();
    static void Show(UIPage* page, const char* type);
    static void Hide(UIPage* page, const char* type, std::function<void()> onClosed);

    static UIController* instance;
    std::vector<UIPage*> pages;
};

} // namespace Core

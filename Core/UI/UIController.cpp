/*
 * Finds the pages below its object and routes showing, hiding and closing through the current
 * instance. Init must come before InitPages, which walks the list Init gathers. Showing turns on a
 * page's canvas group and starts its animation; hiding just starts the animation, and the group is
 * turned off when the page calls OnPageClosed.
 */
#include "Core/UI/UIController.h"

#include "Engine/Log.h"
#include "Engine/SceneManager.h"
#include "Engine/SceneObject.h"
#include "Engine/UI/CanvasGroup.h"

namespace Core
{

UIController* UIController::instance = nullptr;

void UIPage::SetCanvasEnabled(bool enabled)
{
    // A group of its own, so the page's authored fades stay the page's.
    if (!canvas) canvas = &Object().AddComponent<Engine::UI::CanvasGroup>();
    canvasEnabled = enabled;
    canvas->SetAlpha(enabled ? 1.0f : 0.0f);
    canvas->SetInteractable(enabled);
    canvas->SetBlocksRaycasts(enabled);
}

void UIController::Init()
{
    instance = this;
    pages = Object().GetComponentsInChildren<UIPage>(true);
    // Dropped first so a repeated Init leaves one subscription. It takes the pages of a destroyed
    // object out of the list, which holds plain pointers.
    Engine::SceneManager::ObjectDestroyed().RemoveAll(this);
    Engine::SceneManager::ObjectDestroyed().Add(
        this, [this](Engine::SceneObject& object)
        { std::erase_if(pages, [&](UIPage* page) { return &page->Object() == &object; }); });
    OnInitEnded.Invoke();
}

void UIController::InitPages()
{
    for (UIPage* page : pages)
    {
        page->Initialise();
        page->SetCanvasEnabled(false);
    }
    OnPagesInitialised.Invoke();
}

void UIController::OnPageOpened(UIPage& page)
{
    if (instance) instance->OnPageOpenedEvent.Invoke(page);
}

void UIController::OnPageClosed(UIPage& page)
{
    page.SetCanvasEnabled(false);
    // Moved out before it is called, so it runs once and may itself hide the page again with a new
    // callback.
    std::function<void()> onClosed = std::exchange(page.onClosed, {});
    if (onClosed) onClosed();
    if (instance) instance->OnPageClosedEvent.Invoke(page);
}

void UIController::OnDestroy()
{
    Engine::SceneManager::ObjectDestroyed().RemoveAll(this);
    if (instance == this) instance = nullptr;
}

const std::vector<UIPage*>& UIController::Pages()
{
    static const std::vector<UIPage*> none;
    return instance ? instance->pages : none;
}

void UIController::Show(UIPage* page, const char* type)
{
    if (!page)
    {
        Engine::Log::Error(std::string("[UI Controller] No page of type ") + type + " is registered");
        return;
    }
    page->SetCanvasEnabled(true);
    page->PlayShowAnimation();
}

void UIController::Hide(UIPage* page, const char* type, std::function<void()> onClosed)
{
    if (!page)
    {
        Engine::Log::Error(std::string("[UI Controller] No page of type ") + type + " is registered");
        return;
    }
    // Stored first because a page may report closed from within PlayHideAnimation.
    page->onClosed = std::move(onClosed);
    page->PlayHideAnimation();
}

} // namespace Core

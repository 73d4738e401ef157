#pragma once

#include "Engine/Behaviour.h"

#include <functional>

namespace Engine::UI
{
class CanvasGroup;
}

namespace Core
{

// A screen of the page controller. A page animates itself in and out and reports back through
// UIController::OnPageOpened / OnPageClosed when its animation is done.
class UIPage : public Engine::Behaviour
{
public:
    virtual void Initialise() = 0;
    virtual void PlayShowAnimation() = 0;
    virtual void PlayHideAnimation() = 0;

    bool IsPageDisplayed() const { return isPageDisplayed; }
    // Whether the controller lets the page be seen and touched: from ShowPage until the page
    // reports closed. A hidden page keeps running; it is only faded out of sight and of the pointer.
    bool IsCanvasEnabled() const { return canvasEnabled; }

protected:
    bool isPageDisplayed = false;

private:
    friend class UIController;
    void SetCanvasEnabled(bool enabled);

    bool canvasEnabled = true;
    Engine::UI::CanvasGroup* canvas = nullptr;
    std::function<void()> onClosed;
};

} // namespace Core

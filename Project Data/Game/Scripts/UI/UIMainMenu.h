#pragma once

#include "Core/UI/UIPage.h"

namespace Core
{
class CurrencyUIPanelSimple;
}
namespace Engine
{
class SceneObject;
namespace UI
{
class Button;
class Text;
} // namespace UI
} // namespace Engine

namespace Pomora
{

// The start screen: store button, coin balance, the stars earned and the developer panel.
class UIMainMenu : public Core::UIPage
{
public:
    // Editor-set.
    Engine::UI::Button* storeButton = nullptr;
    Core::CurrencyUIPanelSimple* coinsPanel = nullptr;
    Engine::UI::Text* starsText = nullptr; // the best stars of every level, added up
    // Switched off as a whole by HideDevPanelButton; no method of this class switches it on again.
    Engine::SceneObject* devPanel = nullptr;
    Engine::UI::Button* resetButton = nullptr;
    Engine::UI::Button* nextButton = nullptr;
    Engine::UI::Button* prevButton = nullptr;
    Engine::UI::Button* hideButton = nullptr;

    void Initialise() override;
    void PlayShowAnimation() override;
    void PlayHideAnimation() override;

    void StoreButton();
    void ResetProgressButton();
    void PrevLevelButton();
    void NextLevelButton();
    void HideDevPanelButton();
};

} // namespace Pomora

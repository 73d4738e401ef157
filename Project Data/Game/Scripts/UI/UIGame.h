#pragma once

#include "Core/UI/UIPage.h"

namespace Engine
{
class SceneObject;
namespace UI
{
class Button;
}
} // namespace Engine

namespace Pomora
{

// The in-game page: reload and skip buttons, undo and hint beside them, and the gold and mine
// hints.
class UIGame : public Core::UIPage
{
public:
    // Editor-set.
    Engine::UI::Button* reloadButton = nullptr;
    Engine::UI::Button* skipButton = nullptr;
    Engine::UI::Button* undoButton = nullptr; // off while there is nothing to take back
    Engine::UI::Button* hintButton = nullptr; // pressed through the hint controller
    Engine::SceneObject* goldTutorialPanel = nullptr;
    Engine::SceneObject* minesTutorialPanel = nullptr;

    void Initialise() override;
    void PlayShowAnimation() override;
    void PlayHideAnimation() override;

    void ShowInGameButtons();
    void HideInGameButtons();
    void ShowGoldTutorialPanel();
    // The gold hint, once shown, wins.
    void ShowMinesTutorialPanel();
    void HideAllTutorials();

    void ReloadButton();
    void SkipLevelButton();
    void UndoButton();

    void Update() override;
};

} // namespace Pomora

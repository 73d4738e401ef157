#include "Project Data/Game/Scripts/UI/UIGame.h"

#include "Core/Audio/AudioController.h"
#include "Core/UI/UIController.h"
#include "Engine/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/GameController.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/LevelController.h"
#include "Project Data/Game/Scripts/UI/UILevelNumberText.h"

namespace Pomora
{

using Orevane::GameController;
using Orevane::LevelController;

void UIGame::Initialise()
{
    reloadButton->onClick.Add(this, &UIGame::ReloadButton);
    skipButton->onClick.Add(this, &UIGame::SkipLevelButton);
    undoButton->onClick.Add(this, &UIGame::UndoButton);
}

void UIGame::Update()
{
    undoButton->SetInteractable(LevelController::CanUndo());
}

void UIGame::PlayShowAnimation()
{
    isPageDisplayed = true;
    UILevelNumberText::Show(false);
    Core::UIController::OnPageOpened(*this);
}

void UIGame::PlayHideAnimation()
{
    isPageDisplayed = false;
    UILevelNumberText::Hide(false);
    Core::UIController::OnPageClosed(*this);
}

void UIGame::ShowInGameButtons()
{
    for (Engine::UI::Button* button : {reloadButton, skipButton, undoButton, hintButton})
        button->Object().SetActive(true);
}

void UIGame::HideInGameButtons()
{
    for (Engine::UI::Button* button : {reloadButton, skipButton, undoButton, hintButton})
        button->Object().SetActive(false);
}

void UIGame::ShowGoldTutorialPanel()
{
    minesTutorialPanel->SetActive(false);
    goldTutorialPanel->SetActive(true);
}

void UIGame::ShowMinesTutorialPanel()
{
    // The panel's own active flag is the only record of the gold hint, so after HideAllTutorials
    // the mines hint can appear again.
    if (goldTutorialPanel->ActiveSelf()) return;
    minesTutorialPanel->SetActive(true);
}

void UIGame::HideAllTutorials()
{
    goldTutorialPanel->SetActive(false);
    minesTutorialPanel->SetActive(false);
}

// A press while a tile slides or a solved level plays out is ignored: the winning move's
// slide, the ride and the clearing all run on the board they began on.
void UIGame::ReloadButton()
{
    if (!LevelController::IsWaitingForMove()) return;
    GameController::ReloadLevel();
    Core::AudioController::PlayOneShot(Core::AudioController::Settings().buttonSound, 1.0f, 1.0f);
}

// The latest swipe's tile slides back as a swipe's would, with its sound.
void UIGame::UndoButton()
{
    LevelController::UndoLastSwipe();
}

void UIGame::SkipLevelButton()
{
    if (!LevelController::IsWaitingForMove()) return;
    GameController::SkipLevel();
    Core::AudioController::PlayOneShot(Core::AudioController::Settings().buttonSound, 1.0f, 1.0f);
}

} // namespace Pomora

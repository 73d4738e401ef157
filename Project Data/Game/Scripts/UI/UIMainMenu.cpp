/*
 * Wires the main menu's buttons to their handlers and opens or closes the page together with the
 * settings panel. The level buttons share one path: work out an index, set it, then load.
 * LoadLevelDev is given no level, so the index has to be set first.
 */
#include "Project Data/Game/Scripts/UI/UIMainMenu.h"

#include "Core/UI/CurrencyUIPanelSimple.h"
#include "Core/UI/SettingsPanel.h"
#include "Core/UI/UIController.h"
#include "Engine/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Extra Components/Modules/Store/Scripts/StoreController.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/GameController.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/LevelController.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelsDatabase.h"
#include "Engine/UI/Text.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/LevelStars.h"
#include "Project Data/Game/Scripts/UI/UILevelNumberText.h"
#include "Scripts/AdService.h"

namespace Pomora
{

using Orevane::GameController;
using Orevane::LevelsDatabase;

void UIMainMenu::Initialise()
{
    storeButton->onClick.Add(this, &UIMainMenu::StoreButton);
    coinsPanel->Initialise();
    resetButton->onClick.Add(this, &UIMainMenu::ResetProgressButton);
    nextButton->onClick.Add(this, &UIMainMenu::NextLevelButton);
    prevButton->onClick.Add(this, &UIMainMenu::PrevLevelButton);
    hideButton->onClick.Add(this, &UIMainMenu::HideDevPanelButton);
}

void UIMainMenu::PlayShowAnimation()
{
    if (isPageDisplayed) return;
    isPageDisplayed = true;
    // Summed anew at each show, so stars recorded since the last visit are counted.
    starsText->SetText(std::to_string(Orevane::LevelStars::Total()));
    UILevelNumberText::Show(false);
    Core::SettingsPanel::ShowPanel(false);
    Core::UIController::OnPageOpened(*this);
}

// The level label is not hidden here, though showing the page brings it up; the in-game page hides
// it when it closes.
void UIMainMenu::PlayHideAnimation()
{
    if (!isPageDisplayed) return;
    isPageDisplayed = false;
    Core::SettingsPanel::HidePanel(false);
    Core::UIController::OnPageClosed(*this);
}

void UIMainMenu::StoreButton()
{
    // A skin bought mid-solve would rebuild the board under the ride.
    if (!Orevane::LevelController::IsWaitingForMove()) return;
    Store::StoreController::OpenStore();
    // The store opens whether or not an ad service is found; only the loading of the reward ad
    // depends on it.
    if (AdService* ads = AdService::Find(*this)) ads->LoadRewardAd();
}

void UIMainMenu::ResetProgressButton()
{
    GameController::SetCurrentLevelDev(0);
    GameController::LoadLevelDev();
}

void UIMainMenu::NextLevelButton()
{
    int next = GameController::CurrentLevelIndex() + 1;
    // Wraps past the last level: with 100 levels, index 99 gives 100, which is above 99 and
    // becomes 0.
    if (next > LevelsDatabase::LevelsCount() - 1) next = 0;
    GameController::SetCurrentLevelDev(next);
    GameController::LoadLevelDev();
}

void UIMainMenu::PrevLevelButton()
{
    int previous = GameController::CurrentLevelIndex() - 1;
    // Wraps the other way: from index 0, -1 becomes 99 with 100 levels.
    if (previous < 0) previous = LevelsDatabase::LevelsCount() - 1;
    GameController::SetCurrentLevelDev(previous);
    GameController::LoadLevelDev();
}

void UIMainMenu::HideDevPanelButton()
{
    // No handler of this page switches the panel back on.
    devPanel->SetActive(false);
}

} // namespace Pomora

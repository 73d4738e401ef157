/*
 * Carries the saved level index through play: Awake loads and repairs it, StartGame builds the
 * level it names, and solving or skipping a level advances it. Awake's order matters, because the
 * index must be in range before the paid marker is compared with it, and both need the save
 * controller running. An advance stores the new index, then raises OnLevelChanged, then rebuilds
 * the board, so listeners already read the new level. Static calls such as ReloadLevel go through
 * instance and need Awake to have run.
 */
#include "Project Data/Game/Scripts/GamePlay/Controllers/GameController.h"

#include "Core/Currencies/CurrenciesController.h"
#include "Core/Default Modules/UI Manager/CurrencyCloud.h"
#include "Core/Save/SaveController.h"
#include "Core/UI/GameLoading.h"
#include "Core/UI/SettingsPanel.h"
#include "Core/UI/UIController.h"
#include "Engine/Log.h"
#include "Engine/SceneObject.h"
#include "Engine/Web/Web.h"
#include "Engine/Web/WebRequest.h"
#include "Extra Components/Modules/Store/Scripts/StoreController.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/LevelController.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelsDatabase.h"
#include "Project Data/Game/Scripts/UI/UIGame.h"
#include "Project Data/Game/Scripts/UI/UIMainMenu.h"
#include "Scripts/AdService.h"
#include "Scripts/MyLodataData.h"

#include <algorithm>
#include <utility>

namespace Pomora::Orevane
{

GameController* GameController::instance = nullptr;
Core::SimpleIntSave* GameController::levelIndexSave = nullptr;
Core::SimpleIntSave* GameController::levelPaidSave = nullptr;
Engine::Event<> GameController::OnLevelChanged;
int GameController::skippedLevel = GameController::NO_SKIP;

int GameController::CurrentLevelIndex()
{
    return levelIndexSave->Value();
}

void GameController::SetCurrentLevelIndex(int index)
{
    levelIndexSave->SetValue(index);
}

int GameController::NextLevelIndex()
{
    // Capping before adding keeps the sum within an int: index 7 gives 8, while MAX_LEVEL_INDEX is
    // first lowered by one and so gives itself again.
    return std::min(CurrentLevelIndex(), MAX_LEVEL_INDEX - 1) + 1;
}

void GameController::RepairLevelIndex()
{
    const int stored = CurrentLevelIndex();
    const int playable = std::clamp(stored, 0, MAX_LEVEL_INDEX);
    if (playable == stored) return;
    Engine::Log::Warning("[Save] \"Level Number\" " + std::to_string(stored) + " is no level the game can play; " +
                         "going on from " + std::to_string(playable));
    SetCurrentLevelIndex(playable);
}

void GameController::OnLevelPaid()
{
    // Stored one higher than the index so that 0 can mean no payment: paying for index 0 stores 1.
    levelPaidSave->SetValue(CurrentLevelIndex() + 1);
}

void GameController::FinishPaidLevel()
{
    const int paid = levelPaidSave->Value();
    if (paid == 0) return;
    // With marker 5 and index 4 the advance is still owed, so the index becomes 5. With marker 5
    // and index 5 it has already happened, and the marker is only cleared.
    if (paid - 1 == CurrentLevelIndex())
    {
        Engine::Log::Info("[Save] level " + std::to_string(paid) +
                          " was paid before the game ended; going on from the next");
        SetCurrentLevelIndex(NextLevelIndex());
    }
    levelPaidSave->SetValue(0);
}

int GameController::Coins()
{
    return Core::CurrenciesController::Get(Core::CurrencyType::Coins);
}

void GameController::SetCoins(int amount)
{
    Core::CurrenciesController::Set(Core::CurrencyType::Coins, amount);
}

void GameController::Awake()
{
    instance = this;
    // The static outlives this object, so a skip asked for under an earlier controller is dropped
    // here.
    skippedLevel = NO_SKIP;
    RegisterInvokable("ShowMyBan", [this] { ShowMyBan(); });
    // The page UI existing is what lets the banner come back on focus.
    uiController->OnInitEnded.Add(this, [] { MyLodataData::isLogin = true; });
    uiController->Init();
    Core::SaveController::Init(true, false, -1.0f);
    levelIndexSave = Core::SaveController::GetSaveObject<Core::SimpleIntSave>("Level Number");
    RepairLevelIndex();
    levelPaidSave = Core::SaveController::GetSaveObject<Core::SimpleIntSave>("Level Paid");
    FinishPaidLevel();
    currenciesController->Init();
    levelsDatabase->Init();
    uiController->InitPages();
    if (auto* cloud = uiController->Object().GetComponent<CurrencyCloud>()) cloud->Initialise();
}

void GameController::Start()
{
    Store::StoreController::Init();
    StartGame();
    Core::GameLoading::MarkAsReadyToHide();
    AdService::MyOnRewardAdEvent.Add(this, &GameController::ExampleRewardAd_MyOnRewardAdEvent);
}

void GameController::OnDestroy()
{
    AdService::MyOnRewardAdEvent.Remove(this, &GameController::ExampleRewardAd_MyOnRewardAdEvent);
    // A newer controller may already have put itself here.
    if (instance == this) instance = nullptr;
}

void GameController::LoadRewardAd()
{
    if (AdService* ads = AdService::Find(*this)) ads->LoadRewardAd();
}

void GameController::StartGame()
{
    // Keeps the address of the database's level, not a copy.
    currentLevel = &LevelsDatabase::GetLevel(CurrentLevelIndex());
    LevelController::Load(*currentLevel);
    // Both pages stay up until the first tap, when OnTapPerformed hides the menu alone.
    Core::UIController::ShowPage<UIMainMenu>();
    Core::UIController::ShowPage<UIGame>();
    LoadRewardAd();
}

void GameController::OnTapPerformed()
{
    Core::SettingsPanel::HidePanel(true);
    Core::UIController::HidePage<UIMainMenu>();
    UIGame* game = Core::UIController::GetPage<UIGame>();
    game->ShowInGameButtons();
    game->HideAllTutorials();
    LevelController::OnTap();
}

void GameController::OnLevelComplete()
{
    // The index moves before the marker is cleared. If only this step were saved, FinishPaidLevel
    // would find the marker one level behind and not advance a second time.
    SetCurrentLevelIndex(NextLevelIndex());
    levelPaidSave->SetValue(0);
    OnLevelChanged.Invoke();
    Core::UIController::ShowPage<UIMainMenu>();
    Core::UIController::ShowPage<UIGame>();
    Core::UIController::GetPage<UIGame>()->HideInGameButtons();
    instance->StartGame();
    // Only a named player's score is sent, and the next level does not wait for the request.
    if (!MyLodataData::userName.empty()) instance->StartSequence(instance->AddMySkillShark());
}

Engine::Sequence GameController::AddMySkillShark()
{
    // Escaping keeps a slash or space in the name from changing the path; "Ann" with 120 coins
    // gives "/add/Ann/120". The balance is read before the wait.
    const std::string path = "/add/" + Engine::Web::Escape(MyLodataData::userName) + "/" + std::to_string(Coins());
    const auto request = Engine::WebRequest::Get(url1 + priateCode_skll + path);
    co_await *request;
    // Never the write code: the address is logged with it blanked.
    if (!request->Succeeded())
        Engine::Log::Warning("[Leaderboard] score not sent to " + url1 + "***" + path + ": " + request->Error());
}

void GameController::ReloadLevel()
{
    Core::UIController::GetPage<UIGame>()->HideInGameButtons();
    Core::UIController::ShowPage<UIMainMenu>();
    // The index is unchanged, so the same level is built again, and OnLevelChanged is not raised.
    instance->StartGame();
}

void GameController::SkipLevel()
{
    // Noted now because the reward arrives later, when the player may be on another level.
    skippedLevel = CurrentLevelIndex();
    MyLodataData::MyAdsType = "SkipLevel";
    if (AdService* ads = AdService::Find(*instance)) ads->ShowRewardAd();
}

void GameController::ExampleRewardAd_MyOnRewardAdEvent(std::string obj)
{
    // HintController listens to the same event for its own rewards.
    if (obj != "SkipLevel") return;
    // A video that ends after its level was solved skips nothing more: the solve moved on.
    const int askedFor = std::exchange(skippedLevel, NO_SKIP);
    // The request is used up even when refused. Asked at index 4 and rewarded at index 5, it does
    // nothing; with NO_SKIP no index is compared and the current level is skipped.
    if (LevelController::IsLevelCompleting() || (askedFor != NO_SKIP && askedFor != CurrentLevelIndex())) return;
    Core::UIController::GetPage<UIGame>()->HideInGameButtons();
    Core::UIController::ShowPage<UIMainMenu>();
    SetCurrentLevelIndex(NextLevelIndex());
    OnLevelChanged.Invoke();
    StartGame();
    if (AdService* ads = AdService::Find(*this)) ads->LoadExpressBannerAd();
    // The name must match the one registered in Awake.
    Invoke("ShowMyBan", 2.0f);
}

void GameController::ShowMyBan()
{
    if (AdService* ads = AdService::Find(*this)) ads->ShowExpressBannerAd();
}

void GameController::SetCurrentLevelDev(int levelIndex)
{
    // Only stores the index, as given; the board stays until LoadLevelDev or another StartGame,
    // and the range repair runs only in Awake.
    SetCurrentLevelIndex(levelIndex);
}

void GameController::LoadLevelDev()
{
    OnLevelChanged.Invoke();
    instance->StartGame();
}

} // namespace Pomora::Orevane

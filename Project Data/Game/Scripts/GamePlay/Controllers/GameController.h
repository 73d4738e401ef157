#pragma once

#include "Engine/Behaviour.h"
#include "Engine/Event.h"

#include <limits>
#include <string>

namespace Core
{
class UIController;
class CurrenciesController;
class SimpleIntSave;
} // namespace Core

namespace Pomora::Orevane
{

class Level;
class LevelsDatabase;

// Entry point of the game scene: brings the services up in order, keeps the saved level index
// and drives level progression (first tap, completion, reload, skip, developer jumps).
class GameController : public Engine::Behaviour
{
public:
    static GameController* instance;

    // Editor-set.
    Core::UIController* uiController = nullptr;
    LevelsDatabase* levelsDatabase = nullptr;
    Core::CurrenciesController* currenciesController = nullptr;
    // Deployment settings: the leaderboard's base address and its write code (a secret).
    std::string url1;
    std::string priateCode_skll;

    const Level* currentLevel = nullptr;
    static Core::SimpleIntSave* levelIndexSave;
    // "Level Paid": the number of the level whose coins the completion page has paid while the
    // index has not yet moved on (0 when none), saved in the same frame as the coins.
    static Core::SimpleIntSave* levelPaidSave;
    static Engine::Event<> OnLevelChanged;

    // The largest saved level index: the level number shown, one more, still fits an int.
    static constexpr int MAX_LEVEL_INDEX = std::numeric_limits<int>::max() - 1;

    static int CurrentLevelIndex();
    static void SetCurrentLevelIndex(int index);
    static int Coins();
    static void SetCoins(int amount);

    void StartGame();
    // The completion page calls this in the frame it pays the level's coins.
    static void OnLevelPaid();
    void OnLevelComplete();
    static void OnTapPerformed();
    static void ReloadLevel();
    static void SkipLevel();
    static void SetCurrentLevelDev(int levelIndex);
    static void LoadLevelDev();

    // Sends the coin balance under the player's name; nothing of the reply is used.
    Engine::Sequence AddMySkillShark();

    void ExampleRewardAd_MyOnRewardAdEvent(std::string obj);
    void ShowMyBan();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The index after the current one; at the largest, the largest again.
    static int NextLevelIndex();
    // A stored index the game cannot play (negative, or past the largest) becomes the nearest
    // one it can, said once in the log.
    static void RepairLevelIndex();
    // A game that ended between the pay and the move on goes on from the next level, so the
    // paid level is neither replayed nor paid again.
    static void FinishPaidLevel();

    void LoadRewardAd();

    // The level the last skip video was asked for, until its reward arrives.
    static constexpr int NO_SKIP = -1;
    static int skippedLevel;
};

} // namespace Pomora::Orevane

/*
 * Plays the level-complete page as a chain in which each stage starts from the callback of the one
 * before: a 0.3 s delay, the reward count, the label's push, the coin flight, and the payout. The
 * stars run beside it on delays of their own. The coins are added to the balance only at the end
 * of the chain, in the callback FlyCoins hands over.
 */
#include "Project Data/Game/Scripts/UI/UIComplete.h"

#include "Core/Default Modules/UI Manager/CurrencyCloud.h"
#include "Core/Localization/LocalizedText.h"
#include "Core/Localization/Texts.h"
#include "Core/Tween/Tween.h"
#include "Core/UI/CurrencyUIPanelSimple.h"
#include "Core/UI/UIController.h"
#include "Engine/SceneObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/GameController.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/HintController.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/LevelController.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/LevelStars.h"
#include "Project Data/Game/Scripts/UI/UILevelNumberText.h"

#include <sstream>
#include <string>

namespace Pomora
{

using Orevane::GameController;
using Orevane::LevelController;

namespace
{

// Default stream formatting drops trailing zeros: 25.0f becomes "25", where std::to_string would
// give "25.000000".
std::string AsNumber(float value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

Engine::UI::RectTransform& RectOf(const Core::UIScalableObject& label)
{
    return Engine::UI::RectTransform::Ensure(*label.RectTransform());
}

const Engine::Color STAR_LIT = Engine::Color::Hex(0xFFC93C);
const Engine::Color STAR_UNLIT{1.0f, 1.0f, 1.0f, 0.35f};

} // namespace

UIComplete::UIComplete() : coinsHash(CurrencyCloud::StringToHash("Coins")) {}

void UIComplete::Initialise()
{
    Object().SetActive(false);
    rewardAmountText->Object().SetActive(false);
}

void UIComplete::PlayShowAnimation()
{
    // A second call while the page is up would start the chain again, payout included.
    if (isPageDisplayed) return;
    isPageDisplayed = true;
    Object().SetActive(true);
    // The labels come at 0.3 s each time, not as the last completion left them (the reward
    // label then stood empty, its amount not yet switched on).
    rewardLabel.Hide(true);
    coinsLabel.Hide(true);
    // The balance is in the pill from its first frame, not from the frame after it came.
    if (auto* balance = coinsLabel.RectTransform()->GetComponent<Core::CurrencyUIPanelSimple>())
        balance->Initialise();
    // Level indices count from 0, so index 0 is shown as level 1.
    levelText->SetText(
        Core::Texts::Format(UILevelNumberText::LEVEL_LABEL, {std::to_string(GameController::CurrentLevelIndex() + 1)}));
    ShowStars();
    Core::UIController::OnPageOpened(*this);
    Core::Tween::DelayedCall(0.3f,
                             [this]
                             {
                                 rewardAmountText->Object().SetActive(true);
                                 coinsLabel.Show(true, 1.1f, 0.5f);
                                 ShowRewardLabel(static_cast<float>(LevelController::RewardPerLevel()), false,
                                                 0.3f, [this] { PushRewardLabel(); });
                             })
        .SetTarget(Object());
}

// The swipes standing at the solve against the level's fewest; the best is kept.
void UIComplete::ShowStars()
{
    const int swipes = static_cast<int>(LevelController::instance->playedSwipes.size());
    // Without a hint controller the fewest is taken as -1; the text below then names only the
    // player's own swipes, as it does for a fewest of 0.
    const int fewest = Orevane::HintController::instance ? Orevane::HintController::instance->FewestSwipes() : -1;
    const int earned = Orevane::LevelStars::Earned(swipes, fewest);
    Orevane::LevelStars::Record(GameController::CurrentLevelIndex(), earned);
    if (fewest > 0)
        Core::LocalizedText::Show(*swipesText, "complete.swipesFewest", {std::to_string(swipes), std::to_string(fewest)});
    else
        Core::LocalizedText::Show(*swipesText, "complete.swipes", {std::to_string(swipes)});
    for (int i = 0; i < 3; ++i)
    {
        Engine::SceneObject& star = stars[i]->Object();
        stars[i]->SetColor(i < earned ? STAR_LIT : STAR_UNLIT);
        // Stars start at nothing, so each stays unseen until its own delay has passed: 0.2, 0.38
        // and 0.56 s, the last reaching full size at 0.91 s.
        star.SetLocalScale(glm::vec3(0.0f));
        Core::Tween::Scale(star, 1.0f, 0.35f)
            .SetDelay(0.2f + 0.18f * static_cast<float>(i))
            .SetEasing(Core::Ease::BackOut)
            .SetTarget(star);
    }
}

// Grows the label to 1.1 and back, 0.2 s each way. The second tween starts from the first one's
// completion, so the coins leave only once the label is back at its normal size.
void UIComplete::PushRewardLabel()
{
    Engine::SceneObject& rect = *rewardLabel.RectTransform();
    Core::Tween::Scale(rect, 1.1f, 0.2f)
        .SetTarget(rect)
        .OnComplete(
            [this, &rect]
            { Core::Tween::Scale(rect, 1.0f, 0.2f).SetTarget(rect).OnComplete([this] { FlyCoins(); }); });
}

void UIComplete::FlyCoins()
{
    CurrencyCloud::SpawnCurrency(
        coinsHash, RectOf(rewardLabel), RectOf(coinsLabel), 10, "",
        []
        {
            // The reward is added to the balance as it stands when this runs, not as it stood at
            // take-off, and before OnLevelPaid, so that call finds the coins already paid.
            GameController::SetCoins(GameController::Coins() + LevelController::RewardPerLevel());
            GameController::OnLevelPaid();
        });
}

// Either sets the full amount and calls back before returning, or counts up from 0 over duration
// and calls back when the count ends. The callback may be empty in both cases.
void UIComplete::ShowRewardLabel(float rewardAmounts, bool immediately, float duration,
                                 std::function<void()> onComplted)
{
    rewardLabel.Show(immediately, 1.1f, 0.5f);
    if (immediately)
    {
        rewardAmountText->SetText("+" + AsNumber(rewardAmounts));
        if (onComplted) onComplted();
        return;
    }
    rewardAmountText->SetText("+0");
    // The cast cuts off the fraction, so 12.9 shows as +12 and the full amount appears only when
    // the count reaches it.
    Core::Tween::Float(0.0f, rewardAmounts, duration,
                       [this](float value)
                       { rewardAmountText->SetText("+" + std::to_string(static_cast<int>(value))); })
        .SetTarget(rewardAmountText->Object())
        .OnComplete(
            [done = std::move(onComplted)]
            {
                if (done) done();
            });
}

void UIComplete::PlayHideAnimation()
{
    if (!isPageDisplayed) return;
    isPageDisplayed = false;
    Object().SetActive(false);
    // Switched off along with the page so that the next show again starts without the amount,
    // until its delayed call brings it back.
    rewardAmountText->Object().SetActive(false);
    Core::UIController::OnPageClosed(*this);
}

} // namespace Pomora

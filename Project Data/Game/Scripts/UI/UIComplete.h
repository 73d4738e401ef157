#pragma once

#include "Core/UI/UIPage.h"
#include "Core/UI/UIScalableObject.h"

#include <functional>

namespace Engine::UI
{
class Text;
}

namespace Pomora
{

// The level-complete page: counts the level's reward up and flies the coins into the
// balance, paying them when the first coin lands.
class UIComplete : public Core::UIPage
{
public:
    // Editor-set.
    Engine::UI::Text* levelText = nullptr;
    Engine::UI::Text* rewardText = nullptr;
    Core::UIScalableObject rewardLabel;
    Engine::UI::Text* rewardAmountText = nullptr;
    Core::UIScalableObject coinsLabel;
    int coinsHash;

    UIComplete();

    void Initialise() override;
    void PlayShowAnimation() override;
    void PlayHideAnimation() override;

    void ShowRewardLabel(float rewardAmounts, bool immediately, float duration,
                         std::function<void()> onComplted);

private:
    void PushRewardLabel();
    void FlyCoins();
};

} // namespace Pomora

#pragma once

#include "Core/UI/UIPage.h"
#include "Core/UI/UIScalableObject.h"

#include <functional>

namespace Engine
{
class SceneObject;
namespace UI
{
class Image;
class Text;
} // namespace UI
} // namespace Engine

namespace Pomora
{

// The level-complete page: counts the level's reward up and flies the coins into the
// balance, paying them when the first coin lands; shows the stars the swipes earned.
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
    Engine::UI::Image* stars[3] = {};        // lit for the stars earned, popping in one by one
    Engine::UI::Text* swipesText = nullptr; // "N 步 / 最少 M 步"

    UIComplete();

    void Initialise() override;
    void PlayShowAnimation() override;
    void PlayHideAnimation() override;

    void ShowRewardLabel(float rewardAmounts, bool immediately, float duration,
                         std::function<void()> onComplted);

private:
    void ShowStars();
    void PushRewardLabel();
    void FlyCoins();
};

} // namespace Pomora

#pragma once

#include "Core/UI/UIPressBounce.h"
#include "Engine/Behaviour.h"
#include "Engine/Color.h"

namespace Engine::UI
{
class Button;
class Image;
class Text;
} // namespace Engine::UI

namespace Pomora::Store
{

class ProductData;

// One product cell of the store page: its picture, its price badge and the selection frame.
class UIStoreItem : public Engine::Behaviour
{
public:
    // Editor-set.
    Engine::UI::Button* button = nullptr;
    Engine::UI::Image* productImage = nullptr;
    Engine::UI::Image* productMaskImage = nullptr;
    Engine::UI::Image* costOutline = nullptr;
    Engine::UI::Image* costBackground = nullptr;
    Engine::UI::Image* currencyImage = nullptr;
    Engine::UI::Text* costText = nullptr;
    std::string adsIcon;
    Engine::Color inGamePurchaseTypeBackColor;
    Engine::Color rewardedPurchaseTypeBackColor;
    Engine::Color availableCostColor;
    Engine::Color notAvailableCostColor;
    Engine::UI::Image* selectionOutlineImage = nullptr;
    Core::UIPressBounce bounce;

    ProductData* Data() const { return data; }
    bool IsSelected() const { return isSelected; }

    void Init(ProductData& data, bool selected);
    void SetSelectedStatus(bool isSelected);
    void UpdatePriceText();
    void OnButtonClicked();

private:
    bool Affordable() const;

    ProductData* data = nullptr;
    bool isSelected = false;
};

} // namespace Pomora::Store

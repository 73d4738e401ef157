#pragma once

#include "Core/Tween/Tween.h"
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
    // Says what a placeholder is, or for a moment why a product could not be bought (text keys).
    Engine::SceneObject* notePanel = nullptr;
    Engine::UI::Text* noteText = nullptr;
    std::string comingSoonNote = "store.comingSoon";
    std::string tooPoorNote = "store.tooPoor";
    float tooPoorNoteSeconds = 1.2f;

    ProductData* Data() const { return data; }
    bool IsSelected() const { return isSelected; }

    void Init(ProductData& data, bool selected);
    void SetSelectedStatus(bool isSelected);
    void UpdatePriceText();
    void OnButtonClicked();
    // A press the disabled button refused.
    void OnRefusedClicked();
    void OnDestroy() override { noteTimer.Kill(); }

private:
    bool Affordable() const;

    void ShowNote(const std::string& note);

    ProductData* data = nullptr;
    bool isSelected = false;
    Core::TweenCase noteTimer;
};

} // namespace Pomora::Store

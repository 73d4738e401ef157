/*
 * Holds the editor-set widgets of the store screen and the state that changes while it is used.
 * Initialise comes first, creating the pool and finding the coins currency; InitTabs then ties the
 * buttons to catalogue tabs. From there a tab change enters through SetSelectedTab and ends in
 * InitStoreUI, which renews the selected product, the preview and the grid. The pool and the
 * panel's resting height are static, so they belong to the class and not to one page.
 */
#pragma once

#include "Core/UI/UIPage.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Core
{
class Currency;
class Pool;
} // namespace Core
namespace Engine
{
class ObjectTemplate;
class SceneObject;
namespace UI
{
class Button;
class CanvasGroup;
class Image;
class RawImage;
class RectTransform;
class ScrollRect;
class Text;
} // namespace UI
} // namespace Engine

namespace Pomora::Store
{

class ProductData;
class StorePreview3D;
class TabData;
class UIStoreItemsGrid;
class UIStoreTab;

// The store screen: tabs of the catalogue, a grid of product cells, a large preview of the
// selected product and the coins-for-a-video button. The panel slides up from below.
class UIStorePage : public Core::UIPage
{
public:
    // Where the panel starts when shown and ends when hidden, as an anchored y position.
    static constexpr float PANEL_BOTTOM_OFFSET_Y = -2000.0f;
    static constexpr const char* STORE_ITEM_POOL_NAME = "StoreItem";

    // Editor-set.
    std::vector<UIStoreTab*> tabs;
    // Filled by InitTabs and keyed by the tab's address, so an entry holds good just as long as
    // that TabData stays in place.
    std::map<const TabData*, UIStoreTab*> tabsDictionary;
    Engine::UI::RectTransform* storeAnimatedPanelRect = nullptr;
    Engine::UI::Image* storePanelBackground = nullptr;
    Engine::UI::ScrollRect* productsScroll = nullptr;
    Engine::SceneObject* scrollbarVertical = nullptr;
    Engine::UI::Image* scrollFadeImage = nullptr;
    const Engine::ObjectTemplate* storeItemPrefab = nullptr;
    Engine::UI::CanvasGroup* previewCanvasGroup = nullptr;
    Engine::UI::Image* backgroundImage = nullptr;
    Engine::UI::Image* previewImage = nullptr;
    Engine::UI::RawImage* previewRawImage = nullptr;
    Engine::UI::Button* closeButton = nullptr;
    Engine::UI::RectTransform* coinsPanel = nullptr;
    Engine::UI::Text* coinsText = nullptr;
    Engine::UI::Image* coinsPanelCurrencyImage = nullptr;
    Engine::UI::Text* coinsForAdsText = nullptr;
    Engine::UI::Image* coinsForAdsCurrencyImage = nullptr;
    Engine::UI::Button* coinsForAdsButton = nullptr;
    UIStoreItemsGrid* storeGrid = nullptr;
    Engine::UI::ScrollRect* scrollView = nullptr;

    // Created by Initialise and set to null by OnDestroy.
    static Core::Pool* storeItemPool;
    static float startedStorePanelRectPositionY;

    // Null until InitStoreUI has run once.
    ProductData* SelectedProductData() const { return selectedProductData; }
    // Null before a 3D stage is made and again after DestroyPreview.
    StorePreview3D* Preview3D() const { return storePreview3D; }

    void Initialise() override;
    void PlayShowAnimation() override;
    void PlayHideAnimation() override;

    // Takes a plain function pointer, so a lambda with captures will not convert.
    void InitTabs(void (*OnTabClicked)(TabData&));
    void SetSelectedTab(TabData& tabData);
    void InitStoreUI();

    void GetCoinsForAdsButton();
    void CloseButton();
    void ExampleRewardAd_MyOnRewardAdEvent(std::string obj);
    void ShowMyBan();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void InitPage();
    // Passing false updates the colours and scrolling but leaves the cells as they are.
    void UpdateCurrentPage(bool redrawStorePage);
    void OnCurrencyAmountChanged(Core::Currency& currency, int difference);
    void DestroyPreview();
    void MarkSelectedTab();
    void SlidePanel(float firstY, float firstTime, float secondY, float secondTime,
                    std::function<void()> done);

    ProductData* selectedProductData = nullptr;
    std::vector<ProductData*> currentPageProducts;
    // Set by Initialise and not owned; the show and hide animations use it without a null check.
    Core::Currency* coinsCurrency = nullptr;
    StorePreview3D* storePreview3D = nullptr;
};

} // namespace Pomora::Store

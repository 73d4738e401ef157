/*
 * Shows the store for the tab selected in StoreController and keeps the cells, the preview and the
 * coin display in step with it. Initialise records the panel's resting height and creates the cell
 * pool, so it has to run before PlayShowAnimation, which builds the content through InitStoreUI
 * and slides the panel in. PlayHideAnimation takes the preview down and reports the page closed
 * once the panel has slid out. An ad for coins is requested under a tag, and the reward handler
 * pays out only when the event carries that same tag.
 */
#include "Extra Components/Modules/Store/Scripts/UI/UIStorePage.h"

#include "Core/Currencies/CurrenciesController.h"
#include "Core/Default Modules/UI Manager/CurrencyCloud.h"
#include "Core/Localization/LocalizedText.h"
#include "Core/Pool/Pool.h"
#include "Core/Pool/PoolManager.h"
#include "Core/Tween/Tween.h"
#include "Core/UI/UIController.h"
#include "Engine/Log.h"
#include "Engine/Render/Texture.h"
#include "Engine/Scene.h"
#include "Engine/SceneObject.h"
#include "Engine/UI/BackKey.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Text.h"
#include "Extra Components/Modules/Store/Scripts/ProductData.h"
#include "Extra Components/Modules/Store/Scripts/StoreController.h"
#include "Extra Components/Modules/Store/Scripts/TabData.h"
#include "Extra Components/Modules/Store/Scripts/UI/StorePreview3D.h"
#include "Extra Components/Modules/Store/Scripts/UI/UIStoreItemsGrid.h"
#include "Extra Components/Modules/Store/Scripts/UI/UIStoreTab.h"
#include "Project Data/Game/Scripts/UI/UILevelNumberText.h"
#include "Project Data/Game/Scripts/UI/UIMainMenu.h"
#include "Scripts/AdService.h"
#include "Scripts/MyLodataData.h"

#include <algorithm>

namespace Pomora::Store
{

Core::Pool* UIStorePage::storeItemPool = nullptr;
// The panel's resting y, taken from the layout before any slide moves it; both animations measure
// from it.
float UIStorePage::startedStorePanelRectPositionY = 0.0f;

namespace
{
// Handed to the currency cloud only; the sum paid comes from CoinsForAdsAmount.
constexpr int COINS_FOR_ADS_ELEMENTS = 20;
} // namespace

void UIStorePage::Awake()
{
    // The reward handler invokes this by name, so the two strings have to match.
    RegisterInvokable("ShowMyBan", [this] { ShowMyBan(); });
}

void UIStorePage::Start()
{
    AdService::MyOnRewardAdEvent.Add(this, &UIStorePage::ExampleRewardAd_MyOnRewardAdEvent);
}

void UIStorePage::OnDestroy()
{
    // The handlers are bound to this page, so they come off before it goes; a later event would
    // otherwise call a destroyed object.
    AdService::MyOnRewardAdEvent.Remove(this, &UIStorePage::ExampleRewardAd_MyOnRewardAdEvent);
    // Null when the page is destroyed without Initialise having run.
    if (coinsCurrency) coinsCurrency->OnCurrencyChanged.Remove(this, &UIStorePage::OnCurrencyAmountChanged);
    storeItemPool = nullptr;
    Engine::UI::BackKey::Closed(this);
    // Another page may have registered itself by now, and its pointer must stay.
    if (StoreController::storeUI == this) StoreController::storeUI = nullptr;
}

void UIStorePage::Initialise()
{
    startedStorePanelRectPositionY = storeAnimatedPanelRect->AnchoredPosition().y;
    Core::PoolSettings settings;
    settings.name = STORE_ITEM_POOL_NAME;
    settings.prefab = *storeItemPrefab;
    settings.size = 10;
    settings.autoSizeIncrement = true;
    storeItemPool = Core::PoolManager::AddPool(std::move(settings));
    Core::LocalizedText::Show(*coinsForAdsText, "store.coinsForAds",
                              {std::to_string(StoreController::CoinsForAdsAmount())});
    coinsCurrency = &Core::CurrenciesController::GetCurrency(Core::CurrencyType::Coins);
    closeButton->onClick.Add(this, &UIStorePage::CloseButton);
    if (coinsForAdsButton) coinsForAdsButton->onClick.Add(this, &UIStorePage::GetCoinsForAdsButton);
}

void UIStorePage::InitTabs(void (*OnTabClicked)(TabData&))
{
    tabsDictionary.clear();
    const int catalogueTabs = StoreController::TabsCount();
    const int buttons = static_cast<int>(tabs.size());
    if (buttons < catalogueTabs) Engine::Log::Error("[Store Module] Not enough tabs in store page ui");
    // Catalogue tab i goes to button i. With three tabs and two buttons the third tab is left out
    // and an error logged; with one tab and four buttons the last three are hidden.
    const int shown = std::min(catalogueTabs, buttons);
    for (int i = 0; i < shown; ++i)
    {
        UIStoreTab* tab = tabs[static_cast<std::size_t>(i)];
        TabData& data = StoreController::GetTab(i);
        tab->Object().SetActive(true);
        tab->Init(data, OnTabClicked);
        // Tabs are identified by address here and in the selection marks, so the catalogue's tab
        // data must stay in place after this.
        tabsDictionary[&data] = tab;
    }
    for (int i = shown; i < buttons; ++i)
        tabs[static_cast<std::size_t>(i)]->Object().SetActive(false);
}

void UIStorePage::MarkSelectedTab()
{
    const TabData* selected = StoreController::SelectedTabData();
    // A button that was never given a tab has no data and keeps its look.
    for (UIStoreTab* tab : tabs)
        if (tab->Data()) tab->SetSelectedStatus(tab->Data() == selected);
}

void UIStorePage::SetSelectedTab(TabData& tabData)
{
    for (UIStoreTab* tab : tabs)
        if (tab->Data()) tab->SetSelectedStatus(tab->Data() == &tabData);
    // This reads the tab from StoreController, not from the argument, so the controller's
    // selection has to be switched before this method is called.
    InitStoreUI();
}

void UIStorePage::DestroyPreview()
{
    if (!storePreview3D) return;
    OwnerScene().Destroy(storePreview3D->Object());
    storePreview3D = nullptr;
    // The raw image would otherwise still refer to the picture of a stage that is gone.
    previewRawImage->SetTexture(nullptr);
}

void UIStorePage::InitStoreUI()
{
    // The cells go back first, so the grid can take them again for the new tab in InitPage.
    if (storeItemPool) storeItemPool->ReturnToPoolEverything(true);
    // A tab must be selected by now; the pointer is used unchecked.
    TabData& tab = *StoreController::SelectedTabData();
    selectedProductData = StoreController::GetSelectedProductData(tab);

    if (tab.PreviewType() == PreviewType::Preview_3D)
    {
        previewRawImage->SetEnabled(true);
        backgroundImage->SetEnabled(false);
        previewImage->SetEnabled(false);
        // Each call builds a new stage, so the previous one is removed to keep a single stage in
        // the scene.
        DestroyPreview();
        if (const Engine::ObjectTemplate* stage = tab.PreviewPrefab())
        {
            Engine::SceneObject& made = OwnerScene().Instantiate(*stage);
            storePreview3D = made.GetComponent<StorePreview3D>();
            if (storePreview3D)
            {
                storePreview3D->Init();
                storePreview3D->SpawnProduct(*selectedProductData);
                previewRawImage->SetTexture(storePreview3D->Texture());
            }
        }
    }
    else
    {
        previewRawImage->SetEnabled(false);
        backgroundImage->SetEnabled(true);
        previewImage->SetEnabled(true);
    }
    // Set for 3D tabs as well, where both images are disabled and nothing of this is seen.
    previewImage->SetSprite(selectedProductData->Preview2DSprite());
    backgroundImage->SetColor(tab.BackgroundColor());

    InitPage();
    // Comes after InitPage, because it updates the cells the grid has just been given.
    UpdateCurrentPage(true);
    MarkSelectedTab();
}

void UIStorePage::InitPage()
{
    storeGrid->Init(StoreController::GetProducts(*StoreController::SelectedTabData()),
                    selectedProductData->UniqueId());
    // Puts the list back to its start, so the scroll offset of the previous tab does not carry
    // over.
    scrollView->SetNormalizedPosition({0.0f, 1.0f});
}

void UIStorePage::UpdateCurrentPage(bool redrawStorePage)
{
    const TabData& tab = *StoreController::SelectedTabData();
    currentPageProducts = StoreController::GetProducts(tab);
    // Without a redraw only the product list, the colours and the scrolling are refreshed; the
    // cells stay as they are.
    if (redrawStorePage) storeGrid->UpdateItems(selectedProductData->UniqueId());
    storePanelBackground->SetColor(tab.BackgroundColor());
    scrollFadeImage->SetColor(tab.BackgroundColor());
    // Cells stand three to a row, so six products fill two rows and a seventh opens a third, which
    // turns scrolling on.
    const bool scrolls = currentPageProducts.size() > 6;
    productsScroll->SetEnabled(scrolls);
    scrollbarVertical->SetActive(scrolls);
    scrollFadeImage->Object().SetActive(scrolls);
}

void UIStorePage::PlayShowAnimation()
{
    // The start screen's own buttons and label would show through the store.
    if (UIMainMenu* menu = Core::UIController::GetPage<UIMainMenu>(); menu && menu->IsPageDisplayed())
        Core::UIController::HidePage<UIMainMenu>();
    UILevelNumberText::Hide(false);
    isPageDisplayed = true;
    // The back key closes it as its close button does; while it is up the board holds still.
    Engine::UI::BackKey::Opened(this, [this] { CloseButton(); });

    previewCanvasGroup->SetAlpha(0.0f);
    Core::Tween::Alpha(*previewCanvasGroup, 1.0f, 0.3f).SetTarget(Object());
    InitStoreUI();

    storeAnimatedPanelRect->SetAnchoredPosition(
        {storeAnimatedPanelRect->AnchoredPosition().x, PANEL_BOTTOM_OFFSET_Y});
    // The panel overshoots and settles: with a resting y of 200 it rises to 300 in 0.4 seconds,
    // then drops to 200 in 0.2. The page is reported open only after both legs.
    SlidePanel(startedStorePanelRectPositionY + 100.0f, 0.4f, startedStorePanelRectPositionY, 0.2f,
               [this] { Core::UIController::OnPageOpened(*this); });

    for (Engine::SceneObject* object : {&closeButton->Object(), &coinsPanel->Object()})
    {
        object->SetLocalScale(glm::vec3(0.0f));
        Core::Tween::Scale(*object, 1.0f, 0.3f).SetEasing(Core::Ease::SineOut).SetTarget(*object);
    }

    // Removing first keeps a single subscription even if the page is shown twice without being
    // hidden between.
    coinsCurrency->OnCurrencyChanged.Remove(this, &UIStorePage::OnCurrencyAmountChanged);
    coinsCurrency->OnCurrencyChanged.Add(this, &UIStorePage::OnCurrencyAmountChanged);
    // The event reports changes only, so the present amount is written here once.
    coinsText->SetText(coinsCurrency->AmountFormatted());
    const auto icon = Engine::SpriteRegistry::Find(coinsCurrency->Icon());
    coinsPanelCurrencyImage->SetSprite(icon);
    coinsForAdsCurrencyImage->SetSprite(icon);
}

void UIStorePage::PlayHideAnimation()
{
    isPageDisplayed = false;
    Engine::UI::BackKey::Closed(this);
    // Changes made while the page is hidden are picked up by the text set on the next show.
    coinsCurrency->OnCurrencyChanged.Remove(this, &UIStorePage::OnCurrencyAmountChanged);
    for (Engine::SceneObject* object : {&closeButton->Object(), &coinsPanel->Object()})
        Core::Tween::Scale(*object, 0.0f, 0.3f).SetEasing(Core::Ease::SineIn).SetTarget(*object);
    DestroyPreview();
    Core::Tween::Alpha(*previewCanvasGroup, 0.0f, 0.3f).SetTarget(Object());

    // The opening slide in reverse: a short lift of 100, then down to the bottom offset, with the
    // page reported closed at the end of the second leg.
    SlidePanel(startedStorePanelRectPositionY + 100.0f, 0.2f, PANEL_BOTTOM_OFFSET_Y, 0.4f,
               [this] { Core::UIController::OnPageClosed(*this); });
}

// The panel's two legs, each with sine in-out easing.
void UIStorePage::SlidePanel(float firstY, float firstTime, float secondY, float secondTime,
                             std::function<void()> done)
{
    Engine::UI::RectTransform* panel = storeAnimatedPanelRect;
    // Read once and used for both legs, so the movement stays vertical.
    const float x = panel->AnchoredPosition().x;
    Core::Tween::AnchoredPosition(*panel, {x, firstY}, firstTime)
        .SetEasing(Core::Ease::SineInOut)
        .SetTarget(Object())
        .OnComplete(
            [this, panel, x, secondY, secondTime, done = std::move(done)]
            {
                // Started from the first leg's completion, because two tweens running together
                // would both write the panel's position.
                Core::Tween::AnchoredPosition(*panel, {x, secondY}, secondTime)
                    .SetEasing(Core::Ease::SineInOut)
                    .SetTarget(Object())
                    .OnComplete(done);
            });
}

void UIStorePage::OnCurrencyAmountChanged(Core::Currency& currency, int)
{
    coinsText->SetText(currency.AmountFormatted());
}

void UIStorePage::CloseButton()
{
    // The menu is brought back from the hide callback, since opening the store may have hidden it.
    Core::UIController::HidePage<UIStorePage>([] { Core::UIController::ShowPage<UIMainMenu>(); });
}

void UIStorePage::GetCoinsForAdsButton()
{
    // Set before the ad is requested; it is the same text the reward handler compares with.
    MyLodataData::MyAdsType = "GetMyCoins";
    if (AdService* ads = AdService::Find(*this)) ads->ShowRewardAd();
}

void UIStorePage::ExampleRewardAd_MyOnRewardAdEvent(std::string obj)
{
    // Rewards with another tag belong to other requests and must not pay coins here.
    if (obj != "GetMyCoins") return;
    CurrencyCloud::SpawnCurrency("Coins", coinsForAdsText->GetRectTransform(), coinsText->GetRectTransform(),
                                 COINS_FOR_ADS_ELEMENTS, "",
                                 [this]
                                 {
                                     // The coins are added before the redraw, so the cells are
                                     // updated against the new balance.
                                     Core::CurrenciesController::Add(Core::CurrencyType::Coins,
                                                                     StoreController::CoinsForAdsAmount());
                                     // No product is selected until the store has been shown once,
                                     // and then there are no cells to redraw.
                                     if (selectedProductData) UpdateCurrentPage(true);
                                 });
    if (AdService* ads = AdService::Find(*this)) ads->LoadExpressBannerAd();
    // The banner starts loading above and is asked to show two seconds later.
    Invoke("ShowMyBan", 2.0f);
}

void UIStorePage::ShowMyBan()
{
    if (AdService* ads = AdService::Find(*this)) ads->ShowExpressBannerAd();
}

} // namespace Pomora::Store

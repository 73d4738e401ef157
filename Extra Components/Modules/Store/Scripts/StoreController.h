/*
 * Declares the store's shared state and the calls that read or change it. The component carries a
 * database, while the catalogue map, the selection and the current tab are class-level, so callers
 * need no instance. UIStoreItem shows the usual route: a press on an unlocked product goes to
 * SelectProduct, and a press on a locked one goes to BuyProduct.
 */
#pragma once

#include "Engine/Behaviour.h"
#include "Engine/Event.h"
#include "Extra Components/Modules/Store/Scripts/ProductData.h"
#include "Extra Components/Modules/Store/Scripts/TabType.h"

#include <map>
#include <memory>
#include <vector>

namespace Pomora::Store
{

class StoreDatabase;
class TabData;
class UIStorePage;

// Store logic: unlock state, selection and purchases. The scene component only carries the
// catalogue; everything else is class-level and usable after Init().
class StoreController : public Engine::Behaviour
{
public:
    static StoreController* instance;
    std::shared_ptr<StoreDatabase> database;

    // The map StoreDatabase::Init builds holds raw pointers into that database's tabs and products
    // vectors, so those vectors must not grow or be replaced while it is in use.
    static ProductsMap products;
    static std::map<TabType, ProductData*> selectedProducts;
    static Engine::Event<TabType, ProductData*> OnProductSelected;
    static UIStorePage* storeUI;

    static void Init();

    static StoreDatabase& Database();
    static int TabsCount();
    static int CoinsForAdsAmount();
    // May be null; UIStoreItem::Init checks for that before it tints a cell.
    static TabData* SelectedTabData() { return selectedTabData; }
    static TabData& GetTab(int tabId);
    static const std::vector<ProductData*>& GetProducts(const TabData& tab);
    static int PagesCount(const TabData& tab);

    // TabType is a scoped enumeration and does not convert to int, so a plain number picks the
    // overload taking a tab position.
    static ProductData* GetSelectedProductData(TabType type);
    static ProductData* GetSelectedProductData(const TabData& tab);
    static ProductData* GetSelectedProductData(int tabId);
    static const Engine::ObjectTemplate* GetSelectedPrefab(TabType type);
    static const Engine::ObjectTemplate* GetSelectedPrefab(int tabId);
    static const Engine::ObjectTemplate* GetSelectedPrefab(const TabData& tab);

    static bool SelectProduct(ProductData* product);
    static bool BuyProduct(ProductData* product, bool select, bool free);
    static void OpenStore();
    static void OnTabClicked(TabData& tab);
    static ProductData* GetRandomLockedProduct();
    static ProductData* GetRandomProduct(TabType tab);

    void Awake() override;
    void OnDestroy() override;

private:
    static void InitDefaultProducts();
    static void InitSelectedProducts();

    static TabData* selectedTabData;
    // Keeps the catalogue that the class-level pointers refer to alive past its component.
    static std::shared_ptr<StoreDatabase> activeDatabase;
};

} // namespace Pomora::Store

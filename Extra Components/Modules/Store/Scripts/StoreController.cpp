/*
 * Runs the skin store: which products exist, which are unlocked and which one is worn for each tab
 * type. Awake puts the controller in place, then Init loads the catalogue, unlocks the defaults
 * and restores the saved choices; the lookups rely on that order. Buying ends in SelectProduct
 * when a skin is to be worn, and that saves the choice, refreshes the page and tells the
 * listeners. The state is static, so the catalogue's tabs and products are reached through plain
 * pointers that must stay valid between calls.
 */
#include "Extra Components/Modules/Store/Scripts/StoreController.h"

#include "Core/Currencies/CurrenciesController.h"
#include "Core/UI/UIController.h"
#include "Engine/Random.h"
#include "Extra Components/Modules/Store/Scripts/StoreDatabase.h"
#include "Extra Components/Modules/Store/Scripts/TabData.h"
#include "Extra Components/Modules/Store/Scripts/UI/UIStorePage.h"

#include <algorithm>
#include <optional>
#include <set>
#include <stdexcept>

namespace Pomora::Store
{

StoreController* StoreController::instance = nullptr;
// The keys are addresses of the catalogue's own tabs, so a copy of a tab finds nothing, and the
// tabs must not move after Init.
ProductsMap StoreController::products;
std::map<TabType, ProductData*> StoreController::selectedProducts;
Engine::Event<TabType, ProductData*> StoreController::OnProductSelected;
UIStorePage* StoreController::storeUI = nullptr;
TabData* StoreController::selectedTabData = nullptr;
// Shares ownership of the catalogue, so it outlives the controller and selectedTabData still
// points at a living tab.
std::shared_ptr<StoreDatabase> StoreController::activeDatabase;

namespace
{

// Tries the positions [0, count) in a uniformly random order; the first that passes wins.
template <class Test> std::optional<int> RandomOrderSearch(int count, Test&& test)
{
    std::vector<int> untried(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        untried[static_cast<std::size_t>(i)] = i;
    while (!untried.empty())
    {
        auto pick = untried.begin() + Engine::Random::Range(static_cast<int>(untried.size()));
        // Copied out before the erase, which invalidates the iterator.
        int position = *pick;
        untried.erase(pick);
        if (test(position)) return position;
    }
    return std::nullopt;
}

// A placeholder has no skin to show, so it never stands in for the first product.
ProductData* FirstSkin(const std::vector<ProductData*>& list)
{
    // Null for a list that is empty or holds only placeholders; both callers check for it.
    auto found = std::find_if(list.begin(), list.end(), [](const ProductData* p) { return !p->IsDummy(); });
    return found == list.end() ? nullptr : *found;
}

} // namespace

void StoreController::Awake()
{
    instance = this;
}

void StoreController::OnDestroy()
{
    // If another controller has woken up since, it keeps its place.
    if (instance == this) instance = nullptr;
    storeUI = nullptr;
}

StoreDatabase& StoreController::Database()
{
    if (!instance || !instance->database) throw std::logic_error("StoreController has no catalogue");
    return *instance->database;
}

void StoreController::Init()
{
    activeDatabase = instance ? instance->database : nullptr;
    // The product map must be filled before the two steps below, which search it.
    products = Database().Init();
    storeUI = Core::UIController::GetPage<UIStorePage>();
    InitDefaultProducts();
    InitSelectedProducts();
    // Throws if the catalogue has no tabs.
    selectedTabData = &Database().tabs.at(0);
}

void StoreController::InitDefaultProducts()
{
    std::set<TabType> met;
    for (auto& [tab, list] : products)
    {
        // Only the first tab of each type gives away a skin. With two tabs of one type, the second
        // is skipped, even when the first holds nothing but placeholders.
        if (!met.insert(tab->Type()).second) continue;
        if (ProductData* first = FirstSkin(list)) first->SetIsUnlocked(true);
    }
}

void StoreController::InitSelectedProducts()
{
    selectedProducts.clear();
    StoreDatabase& db = Database();
    for (TabType type : db.TabTypes)
    {
        // The saved id is looked for in every tab of its type, since several tabs may share one
        // type and its single selection.
        std::string saved = db[type];
        ProductData* chosen = nullptr;
        for (TabData& tab : db.tabs)
        {
            if (tab.Type() != type) continue;
            for (ProductData* product : GetProducts(tab))
                if (product->UniqueId() == saved && !product->IsDummy())
                {
                    chosen = product;
                    break;
                }
            if (chosen) break;
        }
        if (!chosen)
        {
            // No saved skin was found, so the first skin of the type's first tab is worn. This
            // fallback is not passed to SetSelected; only SelectProduct does that.
            auto first = std::find_if(db.tabs.begin(), db.tabs.end(),
                                      [type](const TabData& t) { return t.Type() == type; });
            if (first == db.tabs.end()) continue;
            chosen = FirstSkin(GetProducts(*first));
            // The type stays out of the map, and asking for its selection later throws.
            if (!chosen) continue;
        }
        // Keeps the rule that a worn skin is unlocked, even where its own save says otherwise.
        chosen->SetIsUnlocked(true);
        selectedProducts[type] = chosen;
    }
}

int StoreController::TabsCount()
{
    return static_cast<int>(Database().tabs.size());
}

int StoreController::CoinsForAdsAmount()
{
    return Database().coinsForAdsAmount;
}

TabData& StoreController::GetTab(int tabId)
{
    // The id is a position in the tab list. A negative one turns into a huge index, so it throws
    // like one past the end.
    return Database().tabs.at(static_cast<std::size_t>(tabId));
}

const std::vector<ProductData*>& StoreController::GetProducts(const TabData& tab)
{
    // Matches by address, not by id. The returned reference refers into the map that Init
    // replaces, so don't keep it across another Init.
    for (const auto& [key, list] : products)
        if (key == &tab) return list;
    throw std::out_of_range("[Store Module] Tab " + tab.UniqueId() + " holds no products");
}

int StoreController::PagesCount(const TabData& tab)
{
    return static_cast<int>(GetProducts(tab).size());
}

ProductData* StoreController::GetSelectedProductData(TabType type)
{
    return selectedProducts.at(type);
}

ProductData* StoreController::GetSelectedProductData(const TabData& tab)
{
    // Goes by type, so two tabs of the same type report the same product.
    return GetSelectedProductData(tab.Type());
}

ProductData* StoreController::GetSelectedProductData(int tabId)
{
    return GetSelectedProductData(GetTab(tabId));
}

const Engine::ObjectTemplate* StoreController::GetSelectedPrefab(TabType type)
{
    return GetSelectedProductData(type)->Prefab();
}

const Engine::ObjectTemplate* StoreController::GetSelectedPrefab(int tabId)
{
    return GetSelectedProductData(tabId)->Prefab();
}

const Engine::ObjectTemplate* StoreController::GetSelectedPrefab(const TabData& tab)
{
    return GetSelectedProductData(tab)->Prefab();
}

bool StoreController::SelectProduct(ProductData* product)
{
    // A placeholder has no skin to wear, however it came to be unlocked.
    if (!product->IsUnlocked() || product->IsDummy()) return false;
    TabType type = GetTab(product->TabId()).Type();
    // The choice is stored and the map updated before the page and the listeners hear of it, so a
    // listener that asks for the selected product already gets the new one.
    Database().SetSelected(type, product->UniqueId());
    selectedProducts[type] = product;
    if (storeUI) storeUI->InitStoreUI();
    OnProductSelected.Invoke(type, product);
    return true;
}

bool StoreController::BuyProduct(ProductData* product, bool select, bool free)
{
    if (product->IsDummy()) return false;
    // A product already owned is worn at no cost, even when select is false.
    if (product->IsUnlocked()) return SelectProduct(product);
    if (!free)
    {
        // A product paid for with videos can't be bought with currency; it is unlocked here only
        // when the caller passes free.
        if (product->PurchType() == ProductData::PurchaseType::RewardedVideo) return false;
        // Checked before anything changes: with 80 coins and a cost of 100, nothing is taken and
        // the product stays locked.
        if (!Core::CurrenciesController::HasAmount(product->Currency(), product->Cost())) return false;
        Core::CurrenciesController::Substract(product->Currency(), product->Cost());
    }
    // Must come before SelectProduct, which refuses a locked product.
    product->SetIsUnlocked(true);
    if (select) SelectProduct(product);
    return true;
}

void StoreController::OpenStore()
{
    // A scene without a store page has nothing to open.
    if (!storeUI) return;
    storeUI->InitTabs(&StoreController::OnTabClicked);
    Core::UIController::ShowPage<UIStorePage>();
}

void StoreController::OnTabClicked(TabData& tab)
{
    selectedTabData = &tab;
    if (storeUI) storeUI->SetSelectedTab(tab);
}

ProductData* StoreController::GetRandomLockedProduct()
{
    StoreDatabase& db = Database();
    ProductData* found = nullptr;
    // Draws a tab first and then a product in it, so the odds are even between tabs, not products.
    // If one tab has 1 locked skin and another has 9, the single one comes up half the time and
    // each of the nine 1 time in 18. Null when no locked skin is left.
    RandomOrderSearch(static_cast<int>(db.tabs.size()),
                      [&](int t)
                      {
                          const auto& list = GetProducts(db.tabs[static_cast<std::size_t>(t)]);
                          auto hit =
                              RandomOrderSearch(static_cast<int>(list.size()),
                                                [&](int p)
                                                {
                                                    const ProductData* product =
                                                        list[static_cast<std::size_t>(p)];
                                                    return !product->IsUnlocked() && !product->IsDummy();
                                                });
                          if (hit) found = list[static_cast<std::size_t>(*hit)];
                          return hit.has_value();
                      });
    return found;
}

ProductData* StoreController::GetRandomProduct(TabType tab)
{
    const auto& list = GetProducts(GetTab(static_cast<int>(tab)));
    // Nothing is filtered here: unlocked products and placeholders can come up too. The list must
    // not be empty.
    return list[static_cast<std::size_t>(Engine::Random::Range(static_cast<int>(list.size())))];
}

} // namespace Pomora::Store

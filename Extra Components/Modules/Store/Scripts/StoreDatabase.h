#pragma once

#include "Core/Save/SaveObject.h"
#include "Extra Components/Modules/Store/Scripts/ProductData.h"
#include "Extra Components/Modules/Store/Scripts/TabData.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Pomora::Store
{

// The store catalogue: tabs and products, read from a JSON file.
class StoreDatabase
{
public:
    std::vector<TabData> tabs;
    std::vector<ProductData> products;
    std::map<TabType, Core::SimpleStringSave*> selectedProducts;
    std::vector<TabType> TabTypes;
    int coinsForAdsAmount = 0;

    // Groups the products by tab and attaches every save; needs the save store.
    ProductsMap Init();

    // The uniqueId of the selected product of a type ("" when nothing was saved).
    std::string operator[](TabType type) const;
    void SetSelected(TabType type, std::string productId);

    // Object templates named by the catalogue (skins, preview stages).
    using TemplateLookup = std::function<const Engine::ObjectTemplate*(std::string_view name)>;
    // Reads and checks a catalogue; on a fault returns none and names file, member and index.
    static std::optional<StoreDatabase> Load(const std::string& path, const TemplateLookup& templates,
                                             std::string& error);
};

} // namespace Pomora::Store

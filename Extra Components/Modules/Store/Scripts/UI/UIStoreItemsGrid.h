#pragma once

#include "Core/Tween/Tween.h"
#include "Engine/Behaviour.h"

#include <string>
#include <vector>

namespace Core
{
class Pool;
}
namespace Engine::UI
{
class GridLayoutGroup;
}

namespace Pomora::Store
{

class ProductData;
class UIStoreItem;

// The product cells of the shown tab, taken from the cell pool and laid out three to a row.
class UIStoreItemsGrid : public Engine::Behaviour
{
public:
    // Editor-set.
    Engine::UI::GridLayoutGroup* gridLayourGroup = nullptr;

    const std::vector<UIStoreItem*>& StoreItemsList() const { return storeItemsList; }

    void Init(const std::vector<ProductData*>& products, const std::string& selectedProductId);
    void UpdateItems(const std::string& selectedProductId);

    // The grid's height for `count` cells of 280 with a spacing of 40, as the page lays them out.
    static float GridHeight(int count);

private:
    std::vector<UIStoreItem*> storeItemsList;
    Core::Pool* storeItemPool = nullptr;
    Core::TweenCase layoutOff;
};

} // namespace Pomora::Store

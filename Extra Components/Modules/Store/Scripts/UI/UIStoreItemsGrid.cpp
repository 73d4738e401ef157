/*
 * Fills the store page's grid with one pooled cell per product and sizes it to fit. Init takes the
 * cells, binds them to products, sets the height and runs the layout once, then has the layout
 * switched off shortly after. UpdateItems later refreshes those same cells in place, so it has an
 * effect only after Init.
 */
#include "Extra Components/Modules/Store/Scripts/UI/UIStoreItemsGrid.h"

#include "Core/Pool/Pool.h"
#include "Core/Pool/PoolManager.h"
#include "Core/Tween/Tween.h"
#include "Engine/SceneObject.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Extra Components/Modules/Store/Scripts/ProductData.h"
#include "Extra Components/Modules/Store/Scripts/UI/UIStoreItem.h"
#include "Extra Components/Modules/Store/Scripts/UI/UIStorePage.h"

namespace Pomora::Store
{

// Mixes a fractional and a whole division by 3. For 4 products: 4 / 3.0 * 40 = 53.3, plus 1 * 280,
// plus 280, about 613.3.
float UIStoreItemsGrid::GridHeight(int count)
{
    return static_cast<float>(count) / 3.0f * 40.0f + static_cast<float>(count / 3) * 280.0f + 280.0f;
}

void UIStoreItemsGrid::Init(const std::vector<ProductData*>& products, const std::string& selectedProductId)
{
    storeItemPool = Core::PoolManager::GetPoolByName(UIStorePage::STORE_ITEM_POOL_NAME);
    storeItemsList.clear();
    // The delayed call at the end of an earlier Init has switched the layout off, so it is turned
    // on again before the new cells are placed.
    gridLayourGroup->SetEnabled(true);
    const int count = static_cast<int>(products.size());
    for (ProductData* product : products)
    {
        Engine::SceneObject* cell = storeItemPool ? storeItemPool->GetPooledObject() : nullptr;
        // Without a pool, or once it gives no more cells, filling stops and the remaining products
        // get no cell.
        if (!cell) break;
        cell->SetParent(&Object(), false);
        auto* item = cell->GetComponent<UIStoreItem>();
        storeItemsList.push_back(item);
        cell->SetLocalScale(glm::vec3(1.0f));
        cell->SetParent(&Object(), false);
        item->Init(*product, product->UniqueId() == selectedProductId);
    }
    Engine::UI::RectTransform& rect = Engine::UI::RectTransform::Ensure(Object());
    rect.SetSizeDelta({rect.SizeDelta().x, GridHeight(count)});
    gridLayourGroup->Apply();
    // The cells keep the places the layout gave them, so a bounce is not undone. A rebuild
    // within the 0.1 s starts the wait again.
    Engine::UI::GridLayoutGroup* layout = gridLayourGroup;
    layoutOff.Kill();
    layoutOff = Core::Tween::DelayedCall(0.1f, [layout] { layout->SetEnabled(false); }).SetTarget(Object());
}

void UIStoreItemsGrid::UpdateItems(const std::string& selectedProductId)
{
    for (UIStoreItem* item : storeItemsList)
    {
        // Also works out again whether the button can be pressed, so this suits a changed balance
        // as well as a changed selection.
        item->SetSelectedStatus(item->Data()->UniqueId() == selectedProductId);
        item->UpdatePriceText();
    }
}

} // namespace Pomora::Store

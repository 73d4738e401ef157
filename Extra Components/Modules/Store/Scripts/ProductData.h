#pragma once

#include "Core/Currencies/CurrencyType.h"
#include "Core/Save/SaveObject.h"
#include "Engine/ObjectTemplate.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine
{
struct Sprite;
}

namespace Pomora::Store
{

// One product of the catalogue: an environment skin, locked until bought.
class ProductData
{
public:
    enum class PurchaseType
    {
        InGameCurrency = 0,
        RewardedVideo = 1
    };

    // The product's persistent state, saved as "Store Product:" + uniqueId.
    class StoreItemSave : public Core::ISaveObject
    {
    public:
        bool isUnlocked = false;
        int rewardedVideoWatchedAmount = 0;

        void Describe(Core::SaveFields& fields) override;
    };

    std::string uniqueId;
    bool isExpanded = false;
    int id = 0;
    int tabId = 0;
    bool isDummy = false;
    std::string name;
    // Pictures by name; a name without a picture reads as none.
    std::string openedSprite;
    std::string lockedSprite;
    std::string preview2DSprite;
    const Engine::ObjectTemplate* prefab = nullptr;
    const Engine::ObjectTemplate* previewPrefab = nullptr;
    PurchaseType purchaseType = PurchaseType::InGameCurrency;
    Core::CurrencyType currency = Core::CurrencyType::Coins;
    int cost = 1;
    StoreItemSave* save = nullptr;

    const std::string& UniqueId() const { return uniqueId; }
    int Id() const { return id; }
    int TabId() const { return tabId; }
    bool IsDummy() const { return isDummy; }
    const std::string& Name() const { return name; }
    std::shared_ptr<const Engine::Sprite> OpenedSprite() const;
    std::shared_ptr<const Engine::Sprite> LockedSprite() const;
    // Falls back to the opened picture.
    std::shared_ptr<const Engine::Sprite> Preview2DSprite() const;
    const Engine::ObjectTemplate* Prefab() const { return prefab; }
    // Falls back to the skin itself.
    const Engine::ObjectTemplate* PreviewPrefab() const { return previewPrefab ? previewPrefab : prefab; }
    PurchaseType PurchType() const { return purchaseType; }
    Core::CurrencyType Currency() const { return currency; }
    int Cost() const { return cost; }

    bool IsUnlocked() const { return save->isUnlocked; }
    void SetIsUnlocked(bool unlocked) { save->isUnlocked = unlocked; }
    int RewardedVideoWatchedAmount() const { return save->rewardedVideoWatchedAmount; }
    void SetRewardedVideoWatchedAmount(int amount) { save->rewardedVideoWatchedAmount = amount; }
};

class TabData;

// Products of each tab, keyed in the order of each tab's first product.
using ProductsMap = std::vector<std::pair<TabData*, std::vector<ProductData*>>>;

} // namespace Pomora::Store

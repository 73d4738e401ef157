#pragma once

#include "Engine/Event.h"
#include "Extra Components/Modules/Upgrades/BaseUpgradeStage.h"
#include "Extra Components/Modules/Upgrades/IUpgrade.h"
#include "Extra Components/Modules/Upgrades/UpgradeSavableObject.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{
struct Sprite;
}

namespace Pomora::Upgrades
{

// An upgrade that advances through a fixed list of stages; its level is the index of the
// stage reached, kept in the save object attached to it.
class BaseUpgrade : public IUpgrade
{
public:
    Upgrades::UpgradeType upgradeType = Upgrades::UpgradeType::None;
    std::string title;
    std::string icon;
    std::string disabledIcon;
    UpgradeSavableObject* save = nullptr;
    // Raised when the level changes through the operations below.
    Engine::Event<> OnUpgraded;

    Upgrades::UpgradeType UpgradeType() const override { return upgradeType; }
    const std::string& Title() const override { return title; }

    int UpgradeLevel() const { return save->UpgradeLevel(); }
    void SetUpgradeLevel(int level) { save->SetUpgradeLevel(level); }
    int UpgradesCount() const { return static_cast<int>(Upgrades().size()); }
    bool IsMaxedOut() const { return UpgradeLevel() + 1 >= UpgradesCount(); }
    // The stage at the level, which is taken to be in range (outside it, an out-of-range error).
    const BaseUpgradeStage* CurrentStage() const
    {
        return Upgrades().at(static_cast<std::size_t>(UpgradeLevel()));
    }
    // None at the last stage, and below the first.
    const BaseUpgradeStage* NextStage() const;
    // -1 past the last stage.
    int GetUpgradeCost(int level) const;
    // None past the last stage.
    std::shared_ptr<const Engine::Sprite> GetPreviewImage(int level) const;

    void InvokeOnUpgraded() { OnUpgraded.Invoke(); }
    virtual void SetSave(UpgradeSavableObject* newSave) { save = newSave; }
    virtual void ResetUpgrade();
};

} // namespace Pomora::Upgrades

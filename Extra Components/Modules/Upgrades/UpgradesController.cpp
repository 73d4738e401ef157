/*
 * Registers the database's upgrades in static lists and connects each to its save object. The save
 * store must be ready before Initialise, which first drops the previous registrations.
 */
#include "Extra Components/Modules/Upgrades/UpgradesController.h"

#include "Core/Save/SaveController.h"
#include "Core/Utils/StringHash.h"
#include "Engine/Log.h"

#include <string>

namespace Pomora::Upgrades
{

std::vector<BaseUpgrade*> UpgradesController::activeUpgrades;
std::map<UpgradeType, BaseUpgrade*> UpgradesController::activeUpgradesLink;
std::shared_ptr<UpgradesDatabase> UpgradesController::activeDatabase;

namespace
{
std::string SaveName(UpgradeType type)
{
    std::string name = UpgradesController::SAVE_IDENTIFIER;
    // Puts the type's name in place of the three characters "{0}", so UpgradeType::Upgrade gives
    // "upgrades:Upgrade".
    return name.replace(name.find("{0}"), 3, UpgradeTypeName(type));
}
} // namespace

void UpgradesController::Initialise()
{
    activeDatabase = upgradesDatabase;
    activeUpgrades.clear();
    activeUpgradesLink.clear();
    if (!upgradesDatabase) return;
    for (const auto& upgrade : upgradesDatabase->Upgrades())
    {
        activeUpgrades.push_back(upgrade.get());
        const UpgradeType type = upgrade->UpgradeType();
        // The save is attached before the upgrade's own Initialise, which can then read its level.
        upgrade->SetSave(
            Core::SaveController::GetSaveObject<UpgradeSavableObject>(Core::StringHash(SaveName(type))));
        // The first upgrade of a type wins the lookup. A later one stays in activeUpgrades with a
        // save name equal to the first's, but its Initialise is not called.
        if (activeUpgradesLink.contains(type)) continue;
        upgrade->Initialise();
        activeUpgradesLink[type] = upgrade.get();
    }
}

BaseUpgrade* UpgradesController::GetUpgradeByType(UpgradeType perkType)
{
    if (auto found = activeUpgradesLink.find(perkType); found != activeUpgradesLink.end())
        return found->second;
    Engine::Log::Error("[Perks]: Upgrade with type " + UpgradeTypeName(perkType) + " isn't registered!");
    return nullptr;
}

void UpgradesController::OnDestroy()
{
    activeUpgrades.clear();
    activeUpgradesLink.clear();
    activeDatabase.reset();
}

} // namespace Pomora::Upgrades

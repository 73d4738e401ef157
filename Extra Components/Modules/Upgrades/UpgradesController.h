#pragma once

#include "Engine/Behaviour.h"
#include "Extra Components/Modules/Upgrades/BaseUpgrade.h"
#include "Extra Components/Modules/Upgrades/UpgradesDatabase.h"

#include <map>
#include <memory>
#include <vector>

namespace Pomora::Upgrades
{

// Attaches every authored upgrade to its saved stage and finds upgrades by type. Nothing in
// the game uses it yet; a scene that does calls Initialise once its save store is up.
class UpgradesController : public Engine::Behaviour
{
public:
    static constexpr const char* SAVE_IDENTIFIER = "upgrades:{0}";

    // Editor-set.
    std::shared_ptr<UpgradesDatabase> upgradesDatabase;

    static std::vector<BaseUpgrade*> activeUpgrades;
    static std::map<UpgradeType, BaseUpgrade*> activeUpgradesLink;

    void Initialise();
    static const std::vector<BaseUpgrade*>& ActiveUpgrades() { return activeUpgrades; }
    // None, and a log line, for a type nothing registered.
    static BaseUpgrade* GetUpgradeByType(UpgradeType perkType);
    template <class T> static T* GetUpgrade(UpgradeType type)
    {
        return dynamic_cast<T*>(GetUpgradeByType(type));
    }

    void OnDestroy() override;

private:
    // Keeps the upgrades the class-level pointers refer to alive past the component.
    static std::shared_ptr<UpgradesDatabase> activeDatabase;
};

} // namespace Pomora::Upgrades

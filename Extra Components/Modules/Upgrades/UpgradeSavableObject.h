#pragma once

#include "Core/Save/SaveObject.h"

namespace Pomora::Upgrades
{

// The stage an upgrade has reached, kept in the save store.
class UpgradeSavableObject : public Core::ISaveObject
{
public:
    int upgradeLevel = 0;

    UpgradeSavableObject() = default;
    explicit UpgradeSavableObject(int level) : upgradeLevel(level) {}

    int UpgradeLevel() const { return upgradeLevel; }
    void SetUpgradeLevel(int level) { upgradeLevel = level; }

    void Describe(Core::SaveFields& fields) override { fields.Field("upgradeLevel", upgradeLevel); }
};

} // namespace Pomora::Upgrades

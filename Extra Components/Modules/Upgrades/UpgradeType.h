#pragma once

#include <string>

namespace Pomora::Upgrades
{

enum class UpgradeType
{
    None = -1,
    Upgrade = 0
};

// The enumeration's own name of a value, as save names use it ("Upgrade").
std::string UpgradeTypeName(UpgradeType type);

} // namespace Pomora::Upgrades

/*
 * Turns an upgrade type into text; the names feed save keys, so changing one changes its key.
 */
#include "Extra Components/Modules/Upgrades/UpgradeType.h"

namespace Pomora::Upgrades
{

std::string UpgradeTypeName(UpgradeType type)
{
    switch (type)
    {
    case UpgradeType::None:
        return "None";
    case UpgradeType::Upgrade:
        return "Upgrade";
    }
    return std::to_string(static_cast<int>(type));
}

} // namespace Pomora::Upgrades

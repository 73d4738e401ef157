#pragma once

#include "Extra Components/Modules/Upgrades/BaseUpgrade.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Pomora::Upgrades
{

// The authored upgrades, read from a JSON file of example upgrades.
class UpgradesDatabase
{
public:
    std::vector<std::shared_ptr<BaseUpgrade>> upgrades;

    const std::vector<std::shared_ptr<BaseUpgrade>>& Upgrades() const { return upgrades; }

    // Null on a fault, with the file, member and index in `error`.
    static std::optional<UpgradesDatabase> Load(const std::filesystem::path& file, std::string& error);
};

} // namespace Pomora::Upgrades

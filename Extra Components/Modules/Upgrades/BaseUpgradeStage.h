#pragma once

#include "Core/Currencies/CurrencyType.h"

#include <string>

namespace Pomora::Upgrades
{

// One stage of an upgrade: what reaching it costs and the picture that shows it.
class BaseUpgradeStage
{
public:
    int price = 0;
    Core::CurrencyType currencyType = Core::CurrencyType::Coins;
    // A sprite by name; a name without a picture reads as none.
    std::string previewSprite;

    virtual ~BaseUpgradeStage() = default;

    int Price() const { return price; }
    Core::CurrencyType CurrencyType() const { return currencyType; }
    const std::string& PreviewSprite() const { return previewSprite; }
};

} // namespace Pomora::Upgrades

/*
 * Sets out what each upgrade offers: a type, a title, its stages as base pointers, one-time setup
 * and a step to the next stage.
 */
#pragma once

#include "Extra Components/Modules/Upgrades/UpgradeType.h"

#include <string>
#include <vector>

namespace Pomora::Upgrades
{

class BaseUpgradeStage;

class IUpgrade
{
public:
    virtual ~IUpgrade() = default;
    virtual Upgrades::UpgradeType UpgradeType() const = 0;
    virtual const std::string& Title() const = 0;
    virtual std::vector<const BaseUpgradeStage*> Upgrades() const = 0;
    virtual void Initialise() = 0;
    virtual void UpgradeStage() = 0;
};

} // namespace Pomora::Upgrades

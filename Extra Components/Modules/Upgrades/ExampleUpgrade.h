#pragma once

#include "Extra Components/Modules/Upgrades/Upgrade.h"

namespace Pomora::Upgrades
{

// A stage of the example upgrade: it carries a number. Reached as ExampleUpgrade::Stage.
class ExampleUpgradeStage : public BaseUpgradeStage
{
public:
    float value = 0.0f;
    float Value() const { return value; }
};

// The one upgrade the game defines, to show the module's shape.
class ExampleUpgrade : public Upgrade<ExampleUpgradeStage>
{
public:
    using Stage = ExampleUpgradeStage;
    void Initialise() override {}
};

} // namespace Pomora::Upgrades

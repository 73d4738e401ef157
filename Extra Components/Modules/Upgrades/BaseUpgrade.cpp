/*
 * Looks up stages, costs and pictures by level, answering null or -1 past the last stage.
 */
#include "Extra Components/Modules/Upgrades/BaseUpgrade.h"

#include "Engine/Render/Texture.h"

namespace Pomora::Upgrades
{

const BaseUpgradeStage* BaseUpgrade::NextStage() const
{
    // A stored level below the first stage has no next stage either.
    const int next = UpgradeLevel() + 1;
    return next >= 0 && next < UpgradesCount() ? Upgrades()[static_cast<std::size_t>(next)] : nullptr;
}

int BaseUpgrade::GetUpgradeCost(int level) const
{
    // Levels count from zero: with three stages, level 2 is the last with a price and level 3
    // gives -1.
    return level < UpgradesCount() ? Upgrades().at(static_cast<std::size_t>(level))->Price() : -1;
}

std::shared_ptr<const Engine::Sprite> BaseUpgrade::GetPreviewImage(int level) const
{
    if (level >= UpgradesCount()) return nullptr;
    return Engine::SpriteRegistry::Find(Upgrades().at(static_cast<std::size_t>(level))->PreviewSprite());
}

void BaseUpgrade::ResetUpgrade()
{
    // Set before the event, so listeners already read level 0.
    SetUpgradeLevel(0);
    InvokeOnUpgraded();
}

} // namespace Pomora::Upgrades

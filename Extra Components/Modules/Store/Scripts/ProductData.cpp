/*
 * Names a product's saved fields and looks up its pictures by name in the sprite registry.
 */
#include "Extra Components/Modules/Store/Scripts/ProductData.h"

#include "Engine/Render/Texture.h"

namespace Pomora::Store
{

void ProductData::StoreItemSave::Describe(Core::SaveFields& fields)
{
    fields.Field("isUnlocked", isUnlocked);
    fields.Field("rewardedVideoWatchedAmount", rewardedVideoWatchedAmount);
}

std::shared_ptr<const Engine::Sprite> ProductData::OpenedSprite() const
{
    return Engine::SpriteRegistry::Find(openedSprite);
}

std::shared_ptr<const Engine::Sprite> ProductData::LockedSprite() const
{
    return Engine::SpriteRegistry::Find(lockedSprite);
}

std::shared_ptr<const Engine::Sprite> ProductData::Preview2DSprite() const
{
    // The fallback covers both an unset name and one without a picture; the result is still null
    // if the opened picture is missing too.
    if (auto preview = Engine::SpriteRegistry::Find(preview2DSprite)) return preview;
    return OpenedSprite();
}

} // namespace Pomora::Store

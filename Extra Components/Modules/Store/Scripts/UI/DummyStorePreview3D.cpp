/*
 * Passes both overrides on to StorePreview3D unchanged, so only the type differs.
 */
#include "Extra Components/Modules/Store/Scripts/UI/DummyStorePreview3D.h"

namespace Pomora::Store
{

void DummyStorePreview3D::Init()
{
    StorePreview3D::Init();
}

void DummyStorePreview3D::SpawnProduct(ProductData& data)
{
    StorePreview3D::SpawnProduct(data);
}

} // namespace Pomora::Store

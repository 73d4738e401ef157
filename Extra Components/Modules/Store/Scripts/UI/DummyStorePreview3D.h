#pragma once

#include "Extra Components/Modules/Store/Scripts/UI/StorePreview3D.h"

namespace Pomora::Store
{

// A stage of the same behaviour under another type, for tabs whose stage template names it.
class DummyStorePreview3D : public StorePreview3D
{
public:
    void Init() override;
    void SpawnProduct(ProductData& data) override;
};

} // namespace Pomora::Store

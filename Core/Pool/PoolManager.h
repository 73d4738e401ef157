#pragma once

#include "Core/Pool/Pool.h"

#include <string_view>

namespace Core
{

// Pools found by name. They belong to the scene they were made in and go when it is unloaded.
class PoolManager
{
public:
    // A second pool under a name already taken is refused (logged); the first one is returned.
    static Pool* AddPool(PoolSettings settings);
    // The pool of that name; none, and an error in the log, when there is no such pool.
    static Pool* GetPoolByName(std::string_view name);
};

} // namespace Core

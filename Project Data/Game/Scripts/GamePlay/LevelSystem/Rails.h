#pragma once

#include <cstdint>

namespace Pomora::Orevane
{

// The track piece drawn on a rail tile; only the board's looks depend on it.
enum class Rails : std::int32_t
{
    None = 0,
    Cross3 = 1,
    Cross4 = 2,
    Straight = 3,
    Turn = 4,
};

} // namespace Pomora::Orevane

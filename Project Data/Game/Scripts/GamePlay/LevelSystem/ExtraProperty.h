#pragma once

#include <cstdint>

namespace Pomora::Orevane
{

// The item on a cell. It lives here so that the level data and the solver stay free of the
// board's objects; the cell behaviour names it as its own nested ExtraProperty.
enum class ExtraProperty : std::int32_t
{
    Normal = 0,
    Gold = 1,
    Mine = 2,
};

} // namespace Pomora::Orevane

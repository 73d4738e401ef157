/*
 * Numbers the cell codes that level files store in itemsShuffled.
 */
#pragma once

#include <cstdint>

namespace Pomora::Orevane
{

enum class CellType : std::int32_t
{
    Empty = 0,
    Movable = 1,
    Rails = 2,
    Static = 3,
};

} // namespace Pomora::Orevane

/*
 * Four directions with fixed 32-bit values; zero means no direction.
 */
#pragma once

#include <cstdint>

namespace Pathfinder
{

enum class PathDirection : std::int32_t
{
    None = 0,
    Left = 1,
    Right = 2,
    Up = 3,
    Down = 4,
};

} // namespace Pathfinder

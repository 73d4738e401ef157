#pragma once

#include <stdexcept>
#include <string>

namespace Pathfinder
{

// An exact number of candidate routes. A full 8x8 board has about 7.9e11 of them and a full
// 10x10 one more than 2^64, so 64 bits are not enough for every board the game can hold.
__extension__ typedef unsigned __int128 RouteCount;

// Thrown when a board has more routes than a RouteCount holds.
class RouteCountOverflow : public std::overflow_error
{
public:
    RouteCountOverflow() : std::overflow_error("PathFinder: the board has more routes than 2^128") {}
};

inline RouteCount AddRouteCounts(RouteCount a, RouteCount b)
{
    RouteCount sum;
    if (__builtin_add_overflow(a, b, &sum)) throw RouteCountOverflow();
    return sum;
}

inline RouteCount MultiplyRouteCounts(RouteCount a, RouteCount b)
{
    RouteCount product;
    if (__builtin_mul_overflow(a, b, &product)) throw RouteCountOverflow();
    return product;
}

inline std::string RouteCountText(RouteCount count)
{
    std::string text;
    do
    {
        text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(count % 10)));
        count /= 10;
    } while (count > 0);
    return text;
}

} // namespace Pathfinder

#include "Engine/Random.h"

#include <random>

namespace Engine::Random
{
namespace
{
// mt19937 output is fixed by the standard; the mapping to ranges is ours so runs replay on
// every standard library.
std::mt19937& Source()
{
    static std::mt19937 source(5489u);
    return source;
}

std::uint32_t Below(std::uint32_t bound)
{
    const std::uint32_t limit = UINT32_MAX - UINT32_MAX % bound;
    std::uint32_t x;
    do
        x = static_cast<std::uint32_t>(Source()());
    while (x >= limit);
    return x % bound;
}
} // namespace

void Seed(std::uint32_t seed)
{
    Source().seed(seed);
}

float Value()
{
    const std::uint32_t bits = static_cast<std::uint32_t>(Source()()) >> 8;
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

int Range(int n)
{
    return n <= 0 ? 0 : static_cast<int>(Below(static_cast<std::uint32_t>(n)));
}

int Range(int min, int max)
{
    if (max <= min) return min;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Below(span)));
}

float Range(float min, float max)
{
    return min + (max - min) * Value();
}

Wide WideRange(Wide n)
{
    if (n == 0) return 0;
    if (n <= UINT32_MAX) return Below(static_cast<std::uint32_t>(n));
    // As many 32-bit words as n - 1 needs; draws past the last whole multiple of n are thrown back.
    int words = 0;
    for (Wide rest = n - 1; rest > 0; rest >>= 32)
        ++words;
    const Wide span = words == 4 ? ~Wide{0} : (Wide{1} << (32 * words)) - 1;
    const Wide limit = span - span % n;
    Wide x;
    do
    {
        x = 0;
        for (int i = 0; i < words; ++i)
            x = x << 32 | static_cast<std::uint32_t>(Source()());
    } while (x >= limit);
    return x % n;
}

} // namespace Engine::Random

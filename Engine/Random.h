#pragma once

#include <cstdint>

namespace Engine
{

// The one random source of the game; tests seed it to replay a run exactly.
namespace Random
{
void Seed(std::uint32_t seed);
// Uniform in [0, 1], both ends included.
float Value();
// Uniform integer in [0, n); 0 when n <= 0.
int Range(int n);
// Uniform integer in [min, max); min when max <= min.
int Range(int min, int max);
// Uniform in [min, max].
float Range(float min, float max);

__extension__ typedef unsigned __int128 Wide;
// Uniform integer in [0, n) for bounds past int, such as a count of routes; 0 when n is 0.
// Below 2^32 it takes the same single draw as Range(int).
Wide WideRange(Wide n);
} // namespace Random

} // namespace Engine

/*
 * Turns linear progress into eased progress by splitting an Ease value into a curve family and a
 * variant, then evaluating the family's In curve directly or mirrored.
 */
#include "Core/Tween/Ease.h"

#include <cmath>
#include <numbers>

namespace Core::Easing
{
namespace
{
constexpr float halfPi = std::numbers::pi_v<float> / 2.0f;
// Makes BackIn dip below zero before it rises: at t = 0.5 it gives about -0.088.
constexpr float overshoot = 1.70158f;

float Power(float t, int power)
{
    float result = 1.0f;
    for (int i = 0; i < power; ++i)
        result *= t;
    return result;
}

// Every family is defined by its In curve; Out and InOut are mirrored from it.
float In(Ease family, float t)
{
    switch (family)
    {
    case Ease::SineIn:
        return 1.0f - std::cos(t * halfPi);
    case Ease::QuadIn:
        return Power(t, 2);
    case Ease::CubicIn:
        return Power(t, 3);
    case Ease::QuartIn:
        return Power(t, 4);
    case Ease::ExpoIn:
        return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::BackIn:
        return t * t * ((overshoot + 1.0f) * t - overshoot);
    default:
        return t;
    }
}
} // namespace

float Evaluate(Ease ease, float t)
{
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    if (ease == Ease::Linear) return t;
    int index = static_cast<int>(ease) - static_cast<int>(Ease::SineIn);
    // Rounds down to the family's In entry: CubicOut has index 7, so 7 / 3 * 3 = 6 leads to
    // CubicIn, and 7 % 3 = 1 selects Out.
    Ease family = static_cast<Ease>(static_cast<int>(Ease::SineIn) + index / 3 * 3);
    switch (index % 3)
    {
    case 0:
        return In(family, t);
    case 1:
        return 1.0f - In(family, 1.0f - t);
    default:
        return t < 0.5f ? In(family, 2.0f * t) / 2.0f : 1.0f - In(family, 2.0f - 2.0f * t) / 2.0f;
    }
}

} // namespace Core::Easing

#pragma once

namespace Core
{

// Easing curves: In starts slow, Out ends slow, InOut does both. Each family lists In, Out and
// InOut in this order, which the curves rely on.
enum class Ease
{
    Linear,
    SineIn,
    SineOut,
    SineInOut,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    QuartIn,
    QuartOut,
    QuartInOut,
    ExpoIn,
    ExpoOut,
    ExpoInOut,
    BackIn,
    BackOut,
    BackInOut
};

namespace Easing
{
// Maps progress t in [0, 1] to eased progress; 0 and 1 map to themselves.
float Evaluate(Ease ease, float t);
} // namespace Easing

} // namespace Core

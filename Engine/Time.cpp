/*
 * Keeps one process-wide frame clock: Clock::Advance moves it once per frame, and the Time
 * functions read what that step left behind.
 */
#include "Engine/Time.h"

#include <algorithm>

namespace Engine
{
namespace
{
struct ClockState
{
    float delta = 0;
    float unscaledDelta = 0;
    float scale = 1;
    int frames = 0;
    double time = 0;
    double unscaledTime = 0;
};

ClockState& State()
{
    static ClockState state;
    return state;
}
} // namespace

float Time::DeltaTime()
{
    return State().delta;
}
float Time::UnscaledDeltaTime()
{
    return State().unscaledDelta;
}
float Time::TimeScale()
{
    return State().scale;
}
void Time::SetTimeScale(float scale)
{
    // A negative scale becomes 0, which stops game time while unscaled time runs on.
    State().scale = std::max(0.0f, scale);
}
int Time::FrameCount()
{
    return State().frames;
}
float Time::Time()
{
    return static_cast<float>(State().time);
}
float Time::UnscaledTime()
{
    return static_cast<float>(State().unscaledTime);
}

void Clock::Advance(float unscaledDelta)
{
    ClockState& s = State();
    s.unscaledDelta = std::max(0.0f, unscaledDelta);
    // A step of 0.02 at scale 0.5 adds 0.01 to game time. A changed scale counts from the next
    // Advance.
    s.delta = s.unscaledDelta * s.scale;
    s.frames += 1;
    s.time += s.delta;
    s.unscaledTime += s.unscaledDelta;
}

void Clock::Reset()
{
    // The time scale returns to 1 as well.
    State() = ClockState{};
}
double Clock::TimeExact()
{
    return State().time;
}
double Clock::UnscaledTimeExact()
{
    return State().unscaledTime;
}

} // namespace Engine

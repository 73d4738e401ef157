#pragma once

namespace Engine
{

// Frame clock. Game time is scaled by TimeScale(); unscaled time is not.
namespace Time
{
float DeltaTime();
float UnscaledDeltaTime();
float TimeScale();
void SetTimeScale(float scale);
int FrameCount();
float Time();
float UnscaledTime();
} // namespace Time

// Driven by the frame loop and by test hosts, which step it at a fixed rate.
namespace Clock
{
void Advance(float unscaledDelta);
void Reset();
// Double precision totals, so long runs of fixed steps land on exact targets.
double TimeExact();
double UnscaledTimeExact();
} // namespace Clock

} // namespace Engine

#pragma once

namespace Engine
{

// Process-wide flags the host reads: a quit request, focus, the wished frame rate.
namespace Application
{
void Quit();
bool QuitRequested();
bool IsFocused();
void SetTargetFrameRate(int fps);
int TargetFrameRate();
// Host side: focus as the platform reports it, and a fresh start for tests.
void SetFocused(bool focused);
void Reset();
} // namespace Application

} // namespace Engine

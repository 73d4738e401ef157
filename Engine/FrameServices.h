#pragma once

#include <functional>
#include <string>

namespace Engine
{

struct FrameTime
{
    float deltaTime;
    float unscaledDeltaTime;
};

enum class FramePhase
{
    // After the sequences: tweens, delayed calls, web polling.
    AfterSequences,
    // After drawing and the end-of-frame sequences: work that must see the whole frame (saving).
    EndOfFrame
};

// Per-frame services outside the scene. They run in their phase, in registration order, and
// outlive scene changes.
namespace FrameServices
{
using Service = std::function<void(const FrameTime&)>;
// Registering a name again replaces that service in place.
void Register(const std::string& name, Service service, FramePhase phase = FramePhase::AfterSequences);
void Unregister(const std::string& name);
bool IsRegistered(const std::string& name);
void Run(const FrameTime& time, FramePhase phase = FramePhase::AfterSequences);
} // namespace FrameServices

} // namespace Engine

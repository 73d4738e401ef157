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

// Per-frame services outside the scene (tweens, delayed calls, web polling). They run after
// the sequences, in registration order, and outlive scene changes.
namespace FrameServices
{
using Service = std::function<void(const FrameTime&)>;
// Registering a name again replaces that service in place.
void Register(const std::string& name, Service service);
void Unregister(const std::string& name);
bool IsRegistered(const std::string& name);
void Run(const FrameTime& time);
} // namespace FrameServices

} // namespace Engine

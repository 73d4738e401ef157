#pragma once

#include "Engine/Java/Java.h"

#include <cstdint>
#include <memory>

// Shared by the backends: the C++ side of Java proxies, by id.
namespace Engine::Java::Delivery
{
// Keeps the implementation alive until Release(id).
std::int64_t Add(std::shared_ptr<Interface> implementation);
std::shared_ptr<Interface> Find(std::int64_t id);
// Java has let go of the proxy; the implementation is dropped on the main thread.
void Release(std::int64_t id);
// Hands a call to the implementation on the main thread at the next frame.
void PostCall(std::shared_ptr<Interface> implementation, std::string method, std::vector<Value> args);
// Registers the frame service that delivers; called on the main thread.
void Start();
} // namespace Engine::Java::Delivery

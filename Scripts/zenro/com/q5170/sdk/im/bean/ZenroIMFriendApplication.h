#pragma once

#include "Engine/Java/Java.h"

#include <string>

namespace com::q5170::sdk::im::bean
{
// A friend application received. Reads it on demand; a null one cannot be read.
class ZenroIMFriendApplication
{
public:
    explicit ZenroIMFriendApplication(Engine::Java::Object object) : object(std::move(object)) {}

    std::string GetUserId() const;
    // The SDK spells this getter with a small n.
    std::string GetNickName() const;
    std::string GetFaceUrl() const;
    std::string GetAddWording() const;
    // The SDK's own object, which it expects back to accept, refuse or delete the application.
    const Engine::Java::Object& GetApplicationObject() const { return object; }

private:
    Engine::Java::Object object;
};
} // namespace com::q5170::sdk::im::bean

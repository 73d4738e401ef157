#pragma once

#include "Engine/Java/Java.h"

#include <string>

namespace com::q5170::sdk::im::bean
{
// The outcome of one friend operation for one user. Reads it on demand; a null one cannot be read.
class ZenroIMFriendOperationResult
{
public:
    explicit ZenroIMFriendOperationResult(Engine::Java::Object object) : object(std::move(object)) {}

    // The SDK spells this getter with a small d, unlike the other records.
    std::string GetUserId() const;
    std::string GetCode() const;
    std::string GetMessagee() const;

private:
    Engine::Java::Object object;
};
} // namespace com::q5170::sdk::im::bean

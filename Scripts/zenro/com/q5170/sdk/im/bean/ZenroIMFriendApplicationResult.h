#pragma once

#include "Engine/Java/Java.h"
#include "Scripts/zenro/com/q5170/sdk/im/bean/ZenroIMFriendApplication.h"

#include <vector>
#include <string>

namespace com::q5170::sdk::im::bean
{
// The answer to a request for the friend applications. Reads it on demand; a null one cannot be read.
class ZenroIMFriendApplicationResult
{
public:
    explicit ZenroIMFriendApplicationResult(Engine::Java::Object object) : object(std::move(object)) {}

    // Empty when the SDK has no list.
    std::vector<ZenroIMFriendApplication> GetZenroIMFriendApplicationList() const;

private:
    Engine::Java::Object object;
};
} // namespace com::q5170::sdk::im::bean

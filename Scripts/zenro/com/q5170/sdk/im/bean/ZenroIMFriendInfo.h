#pragma once

#include "Engine/Java/Java.h"

#include <string>

namespace com::q5170::sdk::im::bean
{
// A friend; the nickname and picture are on its profile object. Reads it on demand; a null one cannot be read.
class ZenroIMFriendInfo
{
public:
    explicit ZenroIMFriendInfo(Engine::Java::Object object) : object(std::move(object)) {}

    std::string GetUserId() const;
    std::string GetNickName() const;
    std::string GetFaceUrl() const;

private:
    Engine::Java::Object object;
};
} // namespace com::q5170::sdk::im::bean

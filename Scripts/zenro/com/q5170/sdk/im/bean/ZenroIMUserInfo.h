#pragma once

#include "Engine/Java/Java.h"

#include <string>

namespace com::q5170::sdk::im::bean
{
// A platform user, as the SDK hands it over. Reads it on demand; a null one cannot be read.
class ZenroIMUserInfo
{
public:
    explicit ZenroIMUserInfo(Engine::Java::Object object) : object(std::move(object)) {}

    std::string GetUserId() const;
    std::string GetNickName() const;
    std::string GetFaceUrl() const;

private:
    Engine::Java::Object object;
};
} // namespace com::q5170::sdk::im::bean

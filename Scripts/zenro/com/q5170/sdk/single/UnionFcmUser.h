#pragma once

#include "Engine/Java/Java.h"

#include <string>

namespace com::q5170::sdk::single
{
// The signed-in user, copied out of the SDK's object when it arrives. The access token is a
// credential: it is kept for the platform's calls and never logged or shown.
class UnionFcmUser
{
public:
    explicit UnionFcmUser(const Engine::Java::Object& user);

    std::string userId;
    std::string nick;
    std::string type;
    std::string accessToken;
};
} // namespace com::q5170::sdk::single

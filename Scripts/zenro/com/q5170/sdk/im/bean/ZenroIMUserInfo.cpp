/*
 * Reads a user's details from Java at each call. The name getter is getNickName with a capital N,
 * where the friend application's is getNickname.
 */
#include "Scripts/zenro/com/q5170/sdk/im/bean/ZenroIMUserInfo.h"

namespace com::q5170::sdk::im::bean
{

std::string ZenroIMUserInfo::GetUserId() const
{
    return object.Call("getUserID").AsString();
}

std::string ZenroIMUserInfo::GetNickName() const
{
    return object.Call("getNickName").AsString();
}

std::string ZenroIMUserInfo::GetFaceUrl() const
{
    return object.Call("getFaceUrl").AsString();
}

} // namespace com::q5170::sdk::im::bean

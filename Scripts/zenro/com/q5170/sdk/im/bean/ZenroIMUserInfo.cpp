/*
 * Reads a user's id, nickname and picture address from the Java object by getter name, afresh on
 * each call.
 */
#include "Scripts/zenro/com/q5170/sdk/im/bean/ZenroIMUserInfo.h"

namespace com::q5170::sdk::im::bean
{

std::string ZenroIMUserInfo::GetUserId() const
{
    return object.Call("getUserID").AsText();
}

std::string ZenroIMUserInfo::GetNickName() const
{
    return object.Call("getNickName").AsText();
}

std::string ZenroIMUserInfo::GetFaceUrl() const
{
    return object.Call("getFaceUrl").AsText();
}

} // namespace com::q5170::sdk::im::bean

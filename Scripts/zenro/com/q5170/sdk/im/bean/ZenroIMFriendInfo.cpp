/*
 * Reads a friend from its Java object on each call, the id directly and the nickname and picture
 * address through a further call on its profile object.
 */
#include "Scripts/zenro/com/q5170/sdk/im/bean/ZenroIMFriendInfo.h"

namespace com::q5170::sdk::im::bean
{

std::string ZenroIMFriendInfo::GetUserId() const
{
    return object.Call("getUserID").AsText();
}

std::string ZenroIMFriendInfo::GetNickName() const
{
    return object.Call("getUserProfile").AsObject().Call("getNickName").AsText();
}

std::string ZenroIMFriendInfo::GetFaceUrl() const
{
    return object.Call("getUserProfile").AsObject().Call("getFaceUrl").AsText();
}

} // namespace com::q5170::sdk::im::bean

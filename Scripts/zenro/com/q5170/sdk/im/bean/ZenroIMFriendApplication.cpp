/*
 * Reads a friend application's texts from the wrapped Java object. Nothing is cached: each getter
 * makes a fresh Java call, and a failure there throws to the caller.
 */
#include "Scripts/zenro/com/q5170/sdk/im/bean/ZenroIMFriendApplication.h"

namespace com::q5170::sdk::im::bean
{

std::string ZenroIMFriendApplication::GetUserId() const
{
    return object.Call("getUserID").AsString();
}

std::string ZenroIMFriendApplication::GetNickName() const
{
    return object.Call("getNickname").AsString();
}

std::string ZenroIMFriendApplication::GetFaceUrl() const
{
    return object.Call("getFaceUrl").AsString();
}

std::string ZenroIMFriendApplication::GetAddWording() const
{
    return object.Call("getAddWording").AsString();
}

} // namespace com::q5170::sdk::im::bean

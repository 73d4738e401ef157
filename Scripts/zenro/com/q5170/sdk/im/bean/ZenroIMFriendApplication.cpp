/*
 * Each getter calls the wrapped Java object by method name and converts the answer to text, so
 * nothing is cached and repeated reads call into Java again.
 */
#include "Scripts/zenro/com/q5170/sdk/im/bean/ZenroIMFriendApplication.h"

namespace com::q5170::sdk::im::bean
{

std::string ZenroIMFriendApplication::GetUserId() const
{
    return object.Call("getUserID").AsText();
}

std::string ZenroIMFriendApplication::GetNickName() const
{
    return object.Call("getNickname").AsText();
}

std::string ZenroIMFriendApplication::GetFaceUrl() const
{
    return object.Call("getFaceUrl").AsText();
}

std::string ZenroIMFriendApplication::GetAddWording() const
{
    return object.Call("getAddWording").AsText();
}

} // namespace com::q5170::sdk::im::bean

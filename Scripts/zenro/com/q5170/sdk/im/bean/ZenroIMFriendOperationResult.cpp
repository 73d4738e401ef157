/*
 * Reads one operation's outcome from Java at each call.
 */
#include "Scripts/zenro/com/q5170/sdk/im/bean/ZenroIMFriendOperationResult.h"

namespace com::q5170::sdk::im::bean
{

std::string ZenroIMFriendOperationResult::GetUserId() const
{
    return object.Call("getUserId").AsString();
}

// The code is read as text here, unlike the int code passed to a listener's error callback.
std::string ZenroIMFriendOperationResult::GetCode() const
{
    return object.Call("getCode").AsString();
}

std::string ZenroIMFriendOperationResult::GetMessagee() const
{
    return object.Call("getMessage").AsString();
}

} // namespace com::q5170::sdk::im::bean

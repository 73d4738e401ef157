/*
 * Reads the outcome's fields from the Java object by getter name on each call; the code is handed
 * over as text, not as a number.
 */
#include "Scripts/zenro/com/q5170/sdk/im/bean/ZenroIMFriendOperationResult.h"

namespace com::q5170::sdk::im::bean
{

std::string ZenroIMFriendOperationResult::GetUserId() const
{
    return object.Call("getUserId").AsText();
}

std::string ZenroIMFriendOperationResult::GetCode() const
{
    return object.Call("getCode").AsText();
}

std::string ZenroIMFriendOperationResult::GetMessagee() const
{
    return object.Call("getMessage").AsText();
}

} // namespace com::q5170::sdk::im::bean

/*
 * Fetches the Java list on each call and wraps its elements as application records in list order;
 * a null list gives an empty vector.
 */
#include "Scripts/zenro/com/q5170/sdk/im/bean/ZenroIMFriendApplicationResult.h"

#include "Scripts/zenro/com/q5170/sdk/ZenroJava.h"

namespace com::q5170::sdk::im::bean
{

std::vector<ZenroIMFriendApplication> ZenroIMFriendApplicationResult::GetZenroIMFriendApplicationList() const
{
    return JavaList<ZenroIMFriendApplication>(object.Call("getZenroIMFriendApplicationList").AsObject());
}

} // namespace com::q5170::sdk::im::bean

/*
 * Reads the four strings through the Java getters once, at construction, so later reads of the
 * fields need no Java call.
 */
#include "Scripts/zenro/com/q5170/sdk/single/UnionFcmUser.h"

namespace com::q5170::sdk::single
{

UnionFcmUser::UnionFcmUser(const Engine::Java::Object& user)
    : userId(user.Call("getUserId").AsString()), nick(user.Call("getNick").AsString()),
      type(user.Call("getType").AsString()), accessToken(user.Call("getAccessToken").AsString())
{
}

} // namespace com::q5170::sdk::single

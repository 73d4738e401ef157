/*
 * Fills the record with four Java calls at construction, so reading its fields later needs no Java
 * object.
 */
#include "Scripts/zenro/com/q5170/sdk/single/UnionFcmUser.h"

namespace com::q5170::sdk::single
{

UnionFcmUser::UnionFcmUser(const Engine::Java::Object& user)
    : userId(user.Call("getUserId").AsText()), nick(user.Call("getNick").AsText()),
      type(user.Call("getType").AsText()), accessToken(user.Call("getAccessToken").AsText())
{
}

} // namespace com::q5170::sdk::single

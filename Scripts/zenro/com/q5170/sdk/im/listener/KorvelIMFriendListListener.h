#pragma once

#include "Scripts/zenro/com/q5170/sdk/ZenroJava.h"
#include "Scripts/zenro/com/q5170/sdk/im/bean/ZenroIMFriendInfo.h"

#include <string>
#include <vector>

namespace com::q5170::sdk::im::listener
{
// A list of friends: the whole list, or those matching a search.
class KorvelIMFriendListListener : public ResultListener
{
public:
    KorvelIMFriendListListener();

    virtual void OnSuccess(const std::vector<bean::ZenroIMFriendInfo>& /*friends*/) {}
    virtual void OnError(int /*code*/, const std::string& /*message*/) {}

private:
    void Succeed(const std::vector<Engine::Java::Value>& args) override;
    void Fail(int code, const std::string& message) override;
};
} // namespace com::q5170::sdk::im::listener

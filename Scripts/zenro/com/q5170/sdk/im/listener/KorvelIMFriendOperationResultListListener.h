#pragma once

#include "Scripts/zenro/com/q5170/sdk/ZenroJava.h"
#include "Scripts/zenro/com/q5170/sdk/im/bean/ZenroIMFriendOperationResult.h"

#include <string>
#include <vector>

namespace com::q5170::sdk::im::listener
{
// The outcomes of a friend operation on several users, in the order asked.
class KorvelIMFriendOperationResultListListener : public ResultListener
{
public:
    KorvelIMFriendOperationResultListListener();

    virtual void OnSuccess(const std::vector<bean::ZenroIMFriendOperationResult>& /*results*/) {}
    virtual void OnError(int /*code*/, const std::string& /*message*/) {}

private:
    void Succeed(const std::vector<Engine::Java::Value>& args) override;
    void Fail(int code, const std::string& message) override;
};
} // namespace com::q5170::sdk::im::listener

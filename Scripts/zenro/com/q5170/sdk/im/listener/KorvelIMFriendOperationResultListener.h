/*
 * Receives the answer to adding a friend and to accepting or refusing an application.
 * ResultListener picks the private Succeed or Fail, which call the public handlers.
 */
#pragma once

#include "Scripts/zenro/com/q5170/sdk/ZenroJava.h"
#include "Scripts/zenro/com/q5170/sdk/im/bean/ZenroIMFriendOperationResult.h"

#include <string>

namespace com::q5170::sdk::im::listener
{
// The outcome of one friend operation.
class KorvelIMFriendOperationResultListener : public ResultListener
{
public:
    KorvelIMFriendOperationResultListener();

    // The default does nothing, so a subclass overrides only the handlers it needs.
    virtual void OnSuccess(const bean::ZenroIMFriendOperationResult& /*result*/) {}
    virtual void OnError(int /*code*/, const std::string& /*message*/) {}

private:
    void Succeed(const std::vector<Engine::Java::Value>& args) override;
    void Fail(int code, const std::string& message) override;
};
} // namespace com::q5170::sdk::im::listener

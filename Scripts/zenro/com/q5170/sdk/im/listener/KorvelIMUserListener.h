#pragma once

#include "Scripts/zenro/com/q5170/sdk/ZenroJava.h"
#include "Scripts/zenro/com/q5170/sdk/im/bean/ZenroIMUserInfo.h"

#include <string>

namespace com::q5170::sdk::im::listener
{
// A user: the one who signed in, or one looked up.
class KorvelIMUserListener : public ResultListener
{
public:
    KorvelIMUserListener();

    virtual void OnSuccess(const bean::ZenroIMUserInfo& /*user*/) {}
    virtual void OnError(int /*code*/, const std::string& /*message*/) {}

private:
    void Succeed(const std::vector<Engine::Java::Value>& args) override;
    void Fail(int code, const std::string& message) override;
};
} // namespace com::q5170::sdk::im::listener

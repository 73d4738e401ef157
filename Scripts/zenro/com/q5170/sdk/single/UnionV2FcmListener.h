#pragma once

#include "Scripts/zenro/com/q5170/sdk/ZenroJava.h"
#include "Scripts/zenro/com/q5170/sdk/single/UnionFcmUser.h"

#include <string>

namespace com::q5170::sdk::single
{
// The result of the anti-addiction sign-in; the user is null when the SDK sent none.
class UnionV2FcmListener : public ResultListener
{
public:
    UnionV2FcmListener();

    virtual void OnSucceed(const UnionFcmUser* /*user*/) {}
    virtual void OnFailed(int /*code*/, const std::string& /*message*/) {}

private:
    void Succeed(const std::vector<Engine::Java::Value>& args) override;
    void Fail(int code, const std::string& message) override;
};
} // namespace com::q5170::sdk::single

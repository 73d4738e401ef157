#pragma once

#include "Scripts/zenro/com/q5170/sdk/ZenroJava.h"

#include <string>

namespace com::q5170::sdk::im::listener
{
// The result of starting the IM service.
class ZenroIMInitListener : public ResultListener
{
public:
    ZenroIMInitListener();

    virtual void OnSucceed() {}
    virtual void OnFailed(int /*code*/, const std::string& /*message*/) {}

private:
    void Succeed(const std::vector<Engine::Java::Value>& args) override;
    void Fail(int code, const std::string& message) override;
};
} // namespace com::q5170::sdk::im::listener

#pragma once

#include "Scripts/zenro/com/q5170/sdk/ZenroJava.h"

#include <string>

namespace com::q5170::sdk::im::listener
{
// The result of an IM operation with nothing to hand back.
class ZenroIMCallback : public ResultListener
{
public:
    ZenroIMCallback();

    virtual void OnSuccess() {}
    virtual void OnError(int /*code*/, const std::string& /*message*/) {}

private:
    void Succeed(const std::vector<Engine::Java::Value>& args) override;
    void Fail(int code, const std::string& message) override;
};
} // namespace com::q5170::sdk::im::listener

#pragma once

#include "Scripts/zenro/com/q5170/sdk/ZenroJava.h"

#include <string>

namespace com::q5170::sdk::archives::v2::listener
{
// A cloud archive operation; its data object is handed on as the SDK sent it.
class ZenroV2ArchivesListener : public ResultListener
{
public:
    ZenroV2ArchivesListener();

    virtual void OnSuccess(const Engine::Java::Object& /*dataBean*/) {}
    virtual void OnFailed(int /*code*/, const std::string& /*message*/) {}

private:
    void Succeed(const std::vector<Engine::Java::Value>& args) override;
    void Fail(int code, const std::string& message) override;
};
} // namespace com::q5170::sdk::archives::v2::listener

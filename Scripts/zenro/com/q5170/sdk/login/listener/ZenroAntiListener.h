#pragma once

#include "Engine/Java/Java.h"

#include <string>

namespace com::q5170::sdk::login::listener
{
// Anti-addiction notices of the platform's own sign-in.
class ZenroAntiListener : public Engine::Java::Interface
{
public:
    ZenroAntiListener();

    virtual void OnAnti(int /*code*/, const std::string& /*message*/) {}

    void OnJavaCall(const std::string& method, const std::vector<Engine::Java::Value>& args) final;
};
} // namespace com::q5170::sdk::login::listener

/*
 * Holds the back-key check and the failure text that the platform screens share.
 */
#include "Scripts/zenro/sample/SampleScreen.h"

#include "Engine/Input.h"
#include "Engine/Log.h"

namespace zenro::sample
{

bool BackKeyDown()
{
    if (!Engine::Input::GetKeyDown(Engine::Key::Escape)) return false;
    Engine::Log::Info(BACK_KEY_LOG);
    return true;
}

std::string Failure(const std::string& prefix, int code, const std::string& separator, const std::string& message)
{
    // With "code:", 7, " -message:" and "busy" this gives "code:7 -message:busy".
    return prefix + std::to_string(code) + separator + message;
}

} // namespace zenro::sample

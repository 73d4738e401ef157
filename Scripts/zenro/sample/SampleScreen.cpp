/*
 * Implements the back-key test and the failure text that the platform screens share.
 */
#include "Scripts/zenro/sample/SampleScreen.h"

#include "Core/Localization/Texts.h"
#include "Engine/Input.h"
#include "Engine/Log.h"

namespace zenro::sample
{

bool BackKeyDown()
{
    // Each call that sees the key down writes a log line, so ask once per frame.
    if (!Engine::Input::GetKeyDown(Engine::Key::Escape)) return false;
    Engine::Log::Info(BACK_KEY_LOG);
    return true;
}

std::string Failure(const std::string& key, int code, const std::string& message)
{
    return Core::Texts::Format(key, {std::to_string(code), message});
}

} // namespace zenro::sample

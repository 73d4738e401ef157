/*
 * Keeps one state object, built on first use, behind plain setters and getters. Quit only raises a
 * flag that QuitRequested reports, so nothing stops here, and Reset assigns a fresh state, which
 * puts the flags back to their defaults.
 */
#include "Engine/Application.h"

namespace Engine
{
namespace
{
struct AppState
{
    bool quit = false;
    bool focused = true;
    int targetFrameRate = -1;
};

AppState& App()
{
    static AppState state;
    return state;
}
} // namespace

void Application::Quit()
{
    App().quit = true;
}
bool Application::QuitRequested()
{
    return App().quit;
}
bool Application::IsFocused()
{
    return App().focused;
}
void Application::SetFocused(bool focused)
{
    App().focused = focused;
}
void Application::SetTargetFrameRate(int fps)
{
    App().targetFrameRate = fps;
}
int Application::TargetFrameRate()
{
    return App().targetFrameRate;
}
void Application::Reset()
{
    App() = AppState{};
}

} // namespace Engine

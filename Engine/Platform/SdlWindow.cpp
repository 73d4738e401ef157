/*
 * Opens an SDL window with an OpenGL ES 3.0 context and feeds its events to the engine's input.
 * Open must succeed before anything else is used; it reports the screen size once, and PumpEvents
 * reports it again when the size changes. PumpEvents drains the SDL queue, converts mouse and
 * touch positions to screen coordinates, and records that the window needs redrawing until
 * TakeExposed collects it. The destructor releases the context, the window and the video
 * subsystem.
 */
#include "Engine/Platform/SdlWindow.h"

#include "Engine/InputFeed.h"
#include "Engine/Platform/WindowInput.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <utility>

namespace Engine::Platform
{

namespace
{
SDL_Window* Window(void* p)
{
    return static_cast<SDL_Window*>(p);
}

// SDL can initialise video successfully on a driver that shows nothing, so a successful init alone
// does not prove there is a display. No current driver counts as headless too.
bool HeadlessDriver()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}
} // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, int width, int height,
                                           std::string& error)
{
#if !defined(__ANDROID__)
    // Without either, SDL would only probe, complain and fall back to drawing nowhere.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    {
        error = "no display found";
        return nullptr;
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlWindow> result(new SdlWindow());
    if (HeadlessDriver())
    {
        error = "no display found";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // The renderer smooths its 3D layer the way the device affords; the window needs no samples.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window)
    {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Once stored here, the window belongs to the result. If the context fails below, returning
    // null runs the destructor, which destroys the window and shuts video down.
    result->window_ = window;
    result->context_ = SDL_GL_CreateContext(window);
    if (!result->context_)
    {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_GL_SetSwapInterval(1); // present at the display's refresh rate
    // Typed characters arrive as SDL_TEXTINPUT events only while text input is active.
    SDL_StartTextInput();
    result->ReportScreenSize();
    return result;
}

SdlWindow::~SdlWindow()
{
    // Released in reverse order of creation: the context needs its window, and the window needs
    // the video subsystem. A null context or window is skipped, so a partly opened object can be
    // destroyed.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(Window(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 SdlWindow::DrawableSize() const
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(Window(window_), &w, &h);
    return {w, h};
}

void SdlWindow::ReportScreenSize()
{
    const glm::ivec2 size = DrawableSize();
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(Window(window_), &windowWidth, &windowHeight);
    // Starts from the display's own figure, or 96 when SDL has none, then scales it by pixel
    // density: a window 800 points wide with a 1600-pixel drawable turns 96 into 192. A zero
    // window width skips the scaling and so the division.
    float dpi = 0.0f;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(Window(window_)), &dpi, nullptr, nullptr) != 0 ||
        dpi <= 0.0f)
        dpi = 96.0f;
    // Drawable pixels may be denser than window points.
    if (windowWidth > 0) dpi *= static_cast<float>(size.x) / static_cast<float>(windowWidth);
    InputFeed::SetScreenSize(size.x, size.y, dpi);
}

glm::vec2 SdlWindow::ToScreen(float windowX, float windowY) const
{
    int w = 0, h = 0;
    // Mouse events are in window points, which can be coarser than drawable pixels, so both sizes
    // are passed to the conversion.
    SDL_GetWindowSize(Window(window_), &w, &h);
    return WindowPointToScreen({windowX, windowY}, {w, h}, DrawableSize());
}

bool SdlWindow::PumpEvents()
{
    const glm::ivec2 drawable = DrawableSize();
    // SDL gives finger positions as fractions of the window, normally 0 to 1, so touches need the
    // drawable size but not the window size that ToScreen asks for.
    auto touchAt = [&](const SDL_TouchFingerEvent& e) { return TouchPointToScreen({e.x, e.y}, drawable); };
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event))
    {
        switch (event.type)
        {
        case SDL_QUIT:
            // Closing does not end the loop: the rest of the queue is still delivered, and false
            // is returned afterwards.
            open = false;
            break;
        case SDL_MOUSEMOTION:
            InputFeed::MouseMove(
                ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        {
            // SDL numbers the buttons left, middle, right; here left is 0, right is 1, and middle
            // or any extra button is 2.
            const int button = event.button.button == SDL_BUTTON_LEFT    ? 0
                               : event.button.button == SDL_BUTTON_RIGHT ? 1
                                                                         : 2;
            // The pointer moves first, so the press or release is seen at the event's own position
            // even if no motion event came before it.
            InputFeed::MouseMove(
                ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            InputFeed::MouseButtonEvent(button, event.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEWHEEL:
        {
            // A touchpad's fine steps too; a flipped wheel reports the other way round.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            InputFeed::MouseWheel(glm::vec2(event.wheel.preciseX, event.wheel.preciseY) * flip);
            break;
        }
        case SDL_FINGERDOWN:
            InputFeed::TouchBegan(fingers_.IndexOf(event.tfinger.fingerId), touchAt(event.tfinger));
            break;
        case SDL_FINGERMOTION:
            InputFeed::TouchMoved(fingers_.IndexOf(event.tfinger.fingerId), touchAt(event.tfinger));
            break;
        case SDL_FINGERUP:
            InputFeed::TouchEnded(fingers_.IndexOf(event.tfinger.fingerId), touchAt(event.tfinger));
            // The finger's index is given up only after TouchEnded has used it.
            fingers_.Release(event.tfinger.fingerId);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is dropped, so holding a key gives one press. Repeated characters still
            // come through SDL_TEXTINPUT.
            if (!event.key.repeat)
                if (const Key key = KeyForScancode(event.key.keysym.scancode); key != Key::None)
                    InputFeed::KeyEvent(key, event.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT:
            InputFeed::TextEvent(event.text.text);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) InputFeed::FocusEvent(true);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) InputFeed::FocusEvent(false);
            // SDL sends SIZE_CHANGED for resizes by the user and by program calls alike, so this
            // one event covers both.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) ReportScreenSize();
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SHOWN || event.window.event == SDL_WINDOWEVENT_RESTORED)
                exposed_ = true;
            break;
        default:
            break;
        }
    }
    return open;
}

void SdlWindow::WaitForEvents(double seconds)
{
    // With a null event pointer SDL leaves the event in the queue, so PumpEvents still receives
    // it. The timeout is cut to whole milliseconds: 0.0167 seconds waits at most 16, and anything
    // under 0.001 returns without waiting.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000.0));
}

void SdlWindow::Present()
{
    // With the swap interval of 1 requested in Open, this may block until the display refreshes.
    SDL_GL_SwapWindow(Window(window_));
}

bool SdlWindow::TakeExposed()
{
    // Reads and clears the flag in one step, so several exposures between two calls count as one.
    return std::exchange(exposed_, false);
}

double SdlWindow::RefreshRate() const
{
    SDL_DisplayMode mode;
    // SDL reports a rate of 0 when it does not know it; that and a failed query both fall back to
    // the base class's rate.
    if (SDL_GetWindowDisplayMode(Window(window_), &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return LoopWindow::RefreshRate();
}

} // namespace Engine::Platform

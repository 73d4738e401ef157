#pragma once

#include "Engine/Platform/WindowInput.h"
#include "Engine/Platform/WindowLoop.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

namespace Engine::Platform
{

// A resizable game window with a GL ES 3.0 context that presents at the display's refresh
// rate (frames come from WindowLoop, which draws only when the picture changes), and the bridge from its mouse, touch, keyboard, text and focus events to the engine's
// input. Screen coordinates are drawable pixels from the bottom-left.
class SdlWindow : public LoopWindow
{
public:
    // Null, with the reason, when there is no display to open a window on.
    static std::unique_ptr<SdlWindow> Open(const std::string& title, int width, int height,
                                           std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Feeds this frame's events to the engine; false once the player closed the window.
    bool PumpEvents() override;
    void WaitForEvents(double seconds) override;
    void Present() override;
    glm::ivec2 DrawableSize() const override;
    bool TakeExposed() override;
    double RefreshRate() const override;

private:
    SdlWindow() = default;
    void ReportScreenSize();
    glm::vec2 ToScreen(float windowX, float windowY) const;

    void* window_ = nullptr;  // SDL_Window
    void* context_ = nullptr; // SDL_GLContext
    FingerIds fingers_;
    bool exposed_ = false;
};

} // namespace Engine::Platform

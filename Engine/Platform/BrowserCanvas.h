#pragma once

#include "Engine/Platform/WindowInput.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

namespace Engine::Platform
{

// The page's canvas as the game's window: a multisampled WebGL 2 context (GL ES 3.0 as the
// renderer writes it; give the renderer one sample, the canvas smooths) at the size the page
// gives the canvas times the screen's pixel density, and the bridge
// from its touch, mouse, key and focus events to the engine's input. Screen coordinates are
// drawable pixels from the bottom-left, as on the desktop.
class BrowserCanvas
{
public:
    // `selector` names the canvas element ("#canvas"); null, with the reason, without WebGL 2.
    static std::unique_ptr<BrowserCanvas> Open(const std::string& selector, std::string& error);
    ~BrowserCanvas();
    BrowserCanvas(const BrowserCanvas&) = delete;
    BrowserCanvas& operator=(const BrowserCanvas&) = delete;

    // Once a frame, before it runs: follows the page's size and density. Events themselves
    // arrive between frames and queue up for the next one.
    void Update();
    glm::ivec2 DrawableSize() const { return drawable_; }

    // For the event handlers.
    glm::vec2 ToScreen(double cssX, double cssY) const;
    FingerIds& Fingers() { return fingers_; }

private:
    explicit BrowserCanvas(std::string selector) : selector_(std::move(selector)) {}
    void Listen(bool on);

    std::string selector_;
    int context_ = 0; // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    glm::ivec2 drawable_{0};
    double density_ = 1.0;
    FingerIds fingers_;
};

} // namespace Engine::Platform

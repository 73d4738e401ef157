#pragma once

#include "App/Options.h"

#include "Engine/Headless/HeadlessHost.h"
#include "Engine/Platform/SdlWindow.h"
#include "Engine/Platform/WindowLoop.h"
#include "Engine/Render/GL/OffscreenRenderer.h"
#include "Engine/Render/GL/Renderer.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

// The ways the game binary runs a scene.
namespace Play
{
// The game in a window, frame by frame as the caller asks (the binary's own loop, or a Java
// host's), drawing only frames that change, at most one a refresh.
class Window
{
public:
    // Null (with the reason) when there is no display to open one on. The first scene is asked
    // for once the window is up, so that no choice is made (and no VM started) without one.
    static std::unique_ptr<Window> Open(const Options& options, const std::function<std::string()>& scene,
                                        std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False once the player closed the window or the game asked to quit.
    bool Frame();

private:
    Window() = default;
    std::unique_ptr<Engine::Platform::SdlWindow> window_;
    std::unique_ptr<Engine::GL::Renderer> renderer_;
    std::unique_ptr<Engine::Platform::WindowLoop> loop_;
};
// At a fixed step with no window, drawing the last of `frames` frames into `file`. Without a
// save folder given, on fresh saves of its own, so the picture does not depend on past play.
int Screenshot(const Options& options, const std::string& scene, const std::filesystem::path& file);

// Saves in a folder of their own for the run, so pictures show a fresh start and never touch
// the player's progress.
class ScratchSaves
{
public:
    ScratchSaves();
    ~ScratchSaves();
    ScratchSaves(const ScratchSaves&) = delete;
    ScratchSaves& operator=(const ScratchSaves&) = delete;

private:
    std::filesystem::path folder_;
};

// The headless host at the binary's screen size, echoing the log.
Engine::HostOptions HostFor(const Options& options);
// False, with the reason on stderr, when no scene has that name.
bool Boot(Engine::HeadlessHost& host, const std::string& scene);
// Null, with the reason on stderr, when this machine cannot draw offscreen.
std::unique_ptr<Engine::GL::OffscreenRenderer> OffscreenRenderer(const Options& options);
} // namespace Play

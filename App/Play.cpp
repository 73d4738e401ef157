/*
 * Sets up the engine for a run and puts it down again, in a window or headless. Window::Open
 * builds the window, the renderer and the loop, then loads the first scene, and Frame steps that
 * loop. Screenshot boots a headless host, steps it and draws its scene once. Scenes, saves and
 * storage are shared engine state, which both destructors shut in that order.
 */
#include "App/Play.h"

#include "Core/Save/SaveController.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Audio/OpenALAudioBackend.h"
#include "Engine/Headless/HeadlessHost.h"
#include "Engine/SceneManager.h"
#include "Engine/Storage/Storage.h"

#include <cstdio>
#include <optional>
#include <unistd.h>

namespace Play
{

Engine::HostOptions HostFor(const Options& options)
{
    Engine::HostOptions host;
    host.width = options.width;
    host.height = options.height;
    host.echoLog = true;
    return host;
}

// The process id keeps runs going on at the same time apart. Anything left under the same name is
// cleared first, so the saves start empty.
ScratchSaves::ScratchSaves()
    : folder_(std::filesystem::temp_directory_path() / ("rail-puzzle-" + std::to_string(getpid())))
{
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    Engine::Storage::SetFolder(folder_);
}

ScratchSaves::~ScratchSaves()
{
    Engine::SceneManager::Reset();
    Core::SaveController::Shutdown();
    Engine::Storage::Close();
    // The error_code overload keeps a failed removal from throwing out of the destructor, which
    // would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

bool Boot(Engine::HeadlessHost& host, const std::string& scene)
{
    if (host.Boot(scene)) return true;
    std::fprintf(stderr, "rail-puzzle: no scene named '%s'\n", scene.c_str());
    return false;
}

std::unique_ptr<Engine::GL::OffscreenRenderer> OffscreenRenderer(const Options& options)
{
    std::string error;
    auto renderer = Engine::GL::OffscreenRenderer::Create(options.width, options.height, error);
    if (!renderer) std::fprintf(stderr, "rail-puzzle: cannot draw offscreen: %s\n", error.c_str());
    return renderer;
}

std::unique_ptr<Window> Window::Open(const Options& options, const std::function<std::string()>& scene,
                                     std::string& error)
{
    // An early return below destroys this half-built window; its missing loop_ tells the
    // destructor to leave the engine's shared state alone.
    std::unique_ptr<Window> opened(new Window);
    opened->window_ = Engine::Platform::SdlWindow::Open("Rail Puzzle", options.width, options.height, error);
    if (!opened->window_) return nullptr;
    opened->renderer_ = Engine::GL::Renderer::Create(error);
    if (!opened->renderer_) return nullptr;
    Engine::Audio::SetBackend(Engine::Audio::CreateDeviceBackend());
    Engine::GL::Renderer& renderer = *opened->renderer_;
    opened->loop_ = std::make_unique<Engine::Platform::WindowLoop>(
        *opened->window_,
        [&renderer](const Engine::DrawList& list, glm::ivec2 size) { renderer.Render(list, 0, size.x, size.y); });
    Engine::SceneManager::LoadScene(scene());
    Engine::SceneManager::ApplyPendingLoad();
    return opened;
}

bool Window::Frame()
{
    return loop_->Step();
}

Window::~Window()
{
    if (!loop_) return;
    // The loop refers to the window and the renderer, so it goes before them.
    loop_.reset();
    Engine::SceneManager::Reset();
    Core::SaveController::Shutdown();
    Engine::Storage::Close();
}

int Screenshot(const Options& options, const std::string& scene, const std::filesystem::path& file)
{
    // Declared before the host so that it is destroyed after it: the folder is set before the boot
    // and removed once the host is gone.
    std::optional<ScratchSaves> saves;
    if (options.saveDir.empty()) saves.emplace();
    Engine::HeadlessHost host(HostFor(options));
    if (!Boot(host, scene)) return 1;
    host.Step(options.frames);
    auto renderer = OffscreenRenderer(options);
    if (!renderer) return 1;
    renderer->Draw(host.CurrentScene());
    if (!renderer->SavePng(file))
    {
        std::fprintf(stderr, "rail-puzzle: cannot write %s\n", file.string().c_str());
        return 1;
    }
    std::printf("rail-puzzle: wrote %s (%s after %d frames, %dx%d)\n", file.string().c_str(), scene.c_str(),
                options.frames, options.width, options.height);
    return 0;
}

} // namespace Play

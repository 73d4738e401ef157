// The game in a web page: options from the page's address, saves kept by the browser, and the
// browser's animation frames as the frame loop; nothing here blocks a frame for long.
#include "App/Autoplay.h"
#include "App/Options.h"
#include "App/QueryString.h"

#include "Core/Localization/Texts.h"
#include "Core/Save/SaveController.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Audio/OpenALAudioBackend.h"
#include "Engine/Headless/HeadlessHost.h"
#include "Engine/Log.h"
#include "Engine/Loop.h"
#include "Engine/Platform/BrowserCanvas.h"
#include "Engine/Render/GL/Renderer.h"
#include "Engine/Render/SceneDrawList.h"
#include "Engine/Render/Text/Font.h"
#include "Engine/SceneManager.h"
#include "Engine/Storage/BrowserStorage.h"
#include "Engine/Storage/Storage.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/GameController.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/LevelController.h"
#include "Scenes/GameScene.h"
#include "Scenes/Models/BoardModels.h"
#include "Scenes/Platform/PlatformScenes.h"
#include "Scenes/PlatformToasts.h"
#include "Scripts/MyLodataData.h"

#include "Engine/Java/Java.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

namespace
{
// Where the page's preloaded files and the browser-kept saves appear.
constexpr const char* CONTENT_FOLDER = "/game/Content";
constexpr const char* FONT_FILE = "/game/font.ttf";
constexpr const char* SAVE_FOLDER = "/saves";
constexpr const char* PAGE_SETTINGS = "/game/deployment.json";

enum class Stage
{
    LoadingSaves,
    Autoplaying,
    Playing,
    Stopped,
};

struct Page
{
    Options options;
    Stage stage = Stage::LoadingSaves;
    std::unique_ptr<Engine::Platform::BrowserCanvas> canvas;
    std::unique_ptr<Engine::GL::Renderer> renderer;
    std::unique_ptr<Engine::HeadlessHost> autoplayHost;
    int autoplayLeft = 0;
    double lastFrame = 0.0;
    std::string published;
};

Page page;

EM_JS(void, ShowState, (const char* state), {
    var canvas = Module.canvas;
    JSON.parse(UTF8ToString(state), function(key, value) {
        if (key) canvas.dataset[key] = value;
        return value;
    });
});

// Where the page came from, "" when not over http (a file opened from disk).
EM_JS(char*, PageOrigin, (), {
    var origin = location.protocol === "http:" || location.protocol === "https:" ? location.origin : "";
    var size = lengthBytesUTF8(origin) + 1, out = _malloc(size);
    stringToUTF8(origin, out, size);
    return out;
});

// The language the browser asks pages for ("zh-CN", "en-GB" …).
EM_JS(char*, BrowserLanguage, (), {
    var language = navigator.language || "";
    var size = lengthBytesUTF8(language) + 1, out = _malloc(size);
    stringToUTF8(language, out, size);
    return out;
});

EM_JS(void, ShowStopped, (const char* reason), {
    var text = UTF8ToString(reason);
    Module.canvas.dataset.stopped = text;
    var status = document.getElementById("status");
    if (status) { status.textContent = text; status.hidden = false; }
});

void Draw(const Engine::Scene& scene)
{
    const glm::ivec2 size = page.canvas->DrawableSize();
    page.renderer->Render(Engine::CollectDrawList(scene, size.x, size.y), 0, size.x, size.y);
}

// What a page script (and the browser test) can read off the canvas: whether the game runs,
// its language, level, balance, and whether the board takes a swipe now.
void Publish()
{
    using Pomora::Orevane::GameController;
    using Pomora::Orevane::LevelController;
    std::string state = "{\"ready\":\"1\",\"language\":\"";
    state += std::string(Core::LanguageCode(Core::Texts::Current())) + "\"";
    if (GameController::instance)
        state += ",\"level\":\"" + std::to_string(GameController::CurrentLevelIndex() + 1) + "\",\"coins\":\"" +
                 std::to_string(GameController::Coins()) + "\"";
    if (LevelController::instance)
        state += std::string(",\"input\":\"") + (LevelController::instance->isTouchActive ? "1" : "0") + "\"";
    state += "}";
    if (state == page.published) return;
    page.published = state;
    ShowState(state.c_str());
}

void Stop(const std::string& reason)
{
    std::fprintf(stderr, "rail-puzzle: stopped: %s\n", reason.c_str());
    page.stage = Stage::Stopped;
    Engine::BrowserStorage::Flush();
    ShowStopped(("rail-puzzle: stopped: " + reason).c_str());
    emscripten_cancel_main_loop();
}

// As on the desktop: the platform's sign-in when the platform runs, else the board. A page has
// no JVM, so it is the board, and the platform scenes say the platform is unavailable.
std::string StartScene()
{
    if (!page.options.scene.empty()) return page.options.scene;
    if (Engine::Java::Available()) return "SingleScene";
    std::fprintf(stderr, "rail-puzzle: the platform is unavailable; starting at the board\n");
    return "GameScene";
}

void StartPlaying()
{
    Engine::Audio::SetBackend(Engine::Audio::CreateDeviceBackend());
    Engine::Loop::SetDraw(Draw);
    Scenes::RegisterGameScene();
    Scenes::ShowPlatformToasts();
    Scenes::RegisterPlatformScenes(Scenes::DeploymentPlatformSettings());
    const std::string scene = StartScene();
    Engine::SceneManager::LoadScene(scene);
    Engine::SceneManager::ApplyPendingLoad();
    page.lastFrame = emscripten_get_now();
    page.stage = Stage::Playing;
}

void StartAutoplay()
{
    Engine::HostOptions host;
    host.width = page.canvas->DrawableSize().x;
    host.height = page.canvas->DrawableSize().y;
    page.autoplayHost = std::make_unique<Engine::HeadlessHost>(host);
    Scenes::RegisterGameScene();
    if (page.autoplayHost->Boot("GameScene")) page.autoplayHost->Step();
    page.autoplayLeft = page.options.autoplay;
    page.stage = Stage::Autoplaying;
}

// One level a frame, drawn when it is done, so the page shows how far it got.
void AutoplayOneLevel()
{
    App::AutoplayOptions one;
    one.levels = 1;
    one.awaitScores = false;
    if (App::Autoplay(*page.autoplayHost, one, std::cout, std::cerr) != 0)
    {
        Stop("autoplay failed");
        return;
    }
    Draw(page.autoplayHost->CurrentScene());
    if (--page.autoplayLeft > 0) return;
    // Then the game goes on in the player's hands from where autoplay left it.
    page.autoplayHost.reset();
    Core::SaveController::Shutdown();
    Engine::Storage::Close();
    Engine::BrowserStorage::Flush();
    StartPlaying();
}

void Frame()
{
    page.canvas->Update();
    switch (page.stage)
    {
    case Stage::LoadingSaves:
        if (Engine::BrowserStorage::Current() == Engine::BrowserStorage::State::Loading) return;
        if (Engine::BrowserStorage::Current() == Engine::BrowserStorage::State::Failed)
            std::fprintf(stderr, "rail-puzzle: the browser keeps no saves here; progress lasts as long as the page\n");
        if (page.options.autoplay > 0)
            StartAutoplay();
        else
            StartPlaying();
        break;
    case Stage::Autoplaying:
        AutoplayOneLevel();
        break;
    case Stage::Playing:
    {
        const double now = emscripten_get_now();
        Engine::Loop::Frame(static_cast<float>((now - page.lastFrame) / 1000.0));
        page.lastFrame = now;
        break;
    }
    case Stage::Stopped:
        return;
    }
    if (page.stage == Stage::Stopped) return;
    Publish();
    Engine::BrowserStorage::SyncIfChanged();
}

// Content the game cannot play ends the page's loop with one clear line, as on the desktop.
void GuardedFrame()
{
    try
    {
        Frame();
    }
    catch (const std::exception& error)
    {
        Stop(error.what());
    }
}

// The shipped settings name a leaderboard service on this machine, for ./play. A page asks its
// own origin instead, where ./play --web forwards to that service: nothing cross-origin, and the
// page works the same behind any address it is served from.
void PointLeaderboardAtPage()
{
    char* raw = PageOrigin();
    const std::string origin = raw;
    std::free(raw);
    const std::string shipped = std::string(CONTENT_FOLDER) + "/Settings/deployment.json";
    std::ifstream in(shipped, std::ios::binary);
    nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
    if (origin.empty() || !settings.is_object()) return; // the game names what is wrong with it
    bool moved = false;
    for (const char* member : {"url1", "fallbackAvatarUrl"})
    {
        const auto it = settings.find(member);
        if (it == settings.end() || !it->is_string()) continue;
        const std::string url = it->get<std::string>();
        for (const char* local : {"http://127.0.0.1:", "http://localhost:", "http://127.0.0.1/", "http://localhost/"})
        {
            if (url.rfind(local, 0) != 0) continue;
            const std::size_t path = url.find('/', std::string_view(local).find("//") + 2);
            *it = origin + (path == std::string::npos ? "/" : url.substr(path));
            moved = true;
            break;
        }
    }
    if (!moved) return;
    std::ofstream(PAGE_SETTINGS, std::ios::binary) << settings.dump();
    setenv("RAIL_SETTINGS", PAGE_SETTINGS, 1);
}

// ?lang=, else the player's saved choice (read by the scenes), else the browser's language.
void ChooseLanguage(const Options& options)
{
    Core::LanguageSources sources;
    sources.option = options.lang;
    char* raw = BrowserLanguage();
    sources.lang = raw;
    std::free(raw);
    Core::Texts::Configure(Core::AskedLanguage(sources), Core::SystemLanguage(sources));
}

// Options that name files mean nothing in a page.
std::string RefusePageless(const Options& options)
{
    if (!options.screenshot.empty()) return "--screenshot";
    if (!options.shots.empty()) return "--shots";
    if (!options.saveDir.empty()) return "--save-dir";
    if (!options.font.empty()) return "--font";
    if (!options.script.empty()) return "--script";
    return {};
}
} // namespace

int main(int argc, char** argv)
{
    const PageQuery query = ParsePageQuery(argc > 1 ? argv[1] : "");
    std::vector<char*> arguments{argv[0]};
    for (const std::string& argument : query.arguments)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    std::string message;
    if (std::optional<Options> options = ParseOptions(static_cast<int>(arguments.size()), arguments.data(), message))
    {
        if (const std::string refused = RefusePageless(*options); refused.empty())
            page.options = *options;
        else
            std::fprintf(stderr, "rail-puzzle: %s does not apply in a page; starting the game as it is\n",
                         refused.c_str());
    }
    else
        std::fprintf(stderr, "%s\nrail-puzzle: starting the game as it is\n", message.c_str());
    Engine::Log::SetVerbose(page.options.verbose);

    std::string error;
    page.canvas = Engine::Platform::BrowserCanvas::Open("#canvas", error);
    // One sample: the canvas is multisampled by the browser already.
    if (page.canvas) page.renderer = Engine::GL::Renderer::Create(error, 1);
    if (!page.renderer)
    {
        std::fprintf(stderr, "rail-puzzle: %s\n", error.c_str());
        ShowStopped(("rail-puzzle: " + error).c_str());
        return 1;
    }
    setenv("RAIL_CONTENT_DIR", CONTENT_FOLDER, 1);
    PointLeaderboardAtPage();
    MyLodataData::userName = page.options.name;
    ChooseLanguage(page.options);
    Engine::Fonts::SetFile(FONT_FILE);
    Engine::Storage::SetFolder(SAVE_FOLDER);
    Engine::BrowserStorage::Mount(SAVE_FOLDER, query.fresh);
    Scenes::Models::RegisterModels();
    // Zero: at the browser's animation frame rate.
    emscripten_set_main_loop(GuardedFrame, 0, 0);
    return 0;
}

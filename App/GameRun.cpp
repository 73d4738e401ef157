/*
 * Parses the command line, applies the settings the run depends on (log level, font, save folder,
 * language, models), then picks one way to run. Autoplay is tried first, then a screenshot, a
 * script and last a window, so the earliest match wins when several are asked for. If the window
 * can't open, the run falls back to the offscreen demo, which goes through the same autoplay code.
 * An empty result from Start means window_ is held, and the caller goes on with Frame until it
 * returns false, then Stop.
 */
#include "App/GameRun.h"

#include "App/Autoplay.h"
#include "App/Options.h"
#include "App/Script.h"

#include "Core/Localization/Texts.h"
#include "Engine/Java/Java.h"
#include "Engine/Log.h"
#include "Engine/Render/Text/Font.h"
#include "Engine/Storage/Storage.h"
#include "Scenes/GameScene.h"
#include "Scenes/Models/BoardModels.h"
#include "Scenes/Platform/PlatformScenes.h"
#include "Scenes/PlatformToasts.h"
#include "Scripts/MyLodataData.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string_view>

namespace App
{
namespace
{
// --lang, else RAIL_LANG, else the player's saved choice (read by the scenes), else the locale.
void ChooseLanguage(const Options& options)
{
    Core::LanguageSources sources = Core::EnvironmentLanguageSources();
    sources.option = options.lang;
    if (!sources.variable.empty() && !Core::ParseLanguageCode(sources.variable))
        std::fprintf(stderr, "rail-puzzle: RAIL_LANG=%s is neither zh nor en; ignored\n", sources.variable.c_str());
    Core::Texts::Configure(Core::AskedLanguage(sources), Core::SystemLanguage(sources));
}

// No display: three levels played by the solver's swipes instead, with their pictures, on saves
// of their own so that the player's progress stays where it was. Playing the board never needs
// the platform, so no VM starts for it.
int Demo(const Options& options, const std::string& reason, const std::filesystem::path& binary)
{
    Options offscreen = options;
    offscreen.autoplay = 3;
    // Taking an error code keeps remove_all from throwing; a failure to clear old pictures doesn't
    // stop the demo, and Autoplay creates the folder again.
    std::error_code ignored;
    const std::filesystem::path pictures = DemoPicturesFolder(binary);
    std::filesystem::remove_all(pictures, ignored);
    offscreen.shots = pictures.string();
    // Has to live until AutoplayMain returns. With --save-dir it stays empty, because Start has
    // already pointed storage at that folder.
    std::optional<Play::ScratchSaves> saves;
    if (options.saveDir.empty()) saves.emplace();
    std::printf("rail-puzzle: %s; playing three levels offscreen, pictures in %s/\n", reason.c_str(),
                offscreen.shots.c_str());
    return AutoplayMain(offscreen, std::cout, std::cerr);
}
} // namespace

std::string WindowStartScene()
{
    if (Engine::Java::Available()) return "SingleScene";
    // A build with Java has said why its VM is not there; one without says it here.
    if (!Engine::Java::Built())
        std::fprintf(stderr, "rail-puzzle: the platform is unavailable; starting at the board\n");
    return "GameScene";
}

std::optional<int> GameRun::Start(const std::vector<std::string>& args, const std::filesystem::path& binary)
{
    // These pointers refer into args, which must outlive the parsing. The closing null isn't
    // counted: three arguments make four entries but a count of 3.
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::string message;
    const std::optional<Options> options = ParseOptions(static_cast<int>(args.size()), argv.data(), message);
    if (!options)
    {
        std::fprintf(stderr, "%s\n", message.c_str());
        // A message that begins with "usage" exits with 0, any other parse failure with 2.
        return message.rfind("usage", 0) == 0 ? 0 : 2;
    }
    const char* logLevel = std::getenv("RAIL_LOG");
    Engine::Log::SetVerbose(options->verbose || (logLevel && std::string_view(logLevel) == "debug"));
    if (!options->font.empty())
        Engine::Fonts::SetFile(options->font);
    else if (const char* font = std::getenv("RAIL_FONT"))
        Engine::Fonts::SetFile(font);
    if (!options->saveDir.empty()) Engine::Storage::SetFolder(options->saveDir);
    MyLodataData::userName = options->name;
    ChooseLanguage(*options);
    Scenes::Models::RegisterModels();
    // Comes before the scene registration below because RunAutoplay's session registers the game
    // scene itself.
    if (options->autoplay > 0) return AutoplayMain(*options, std::cout, std::cerr);
    Scenes::GameSceneSettings game;
    game.developerPanel = Scenes::DeveloperPanelWanted();
    Scenes::RegisterGameScene(game);
    Scenes::ShowPlatformToasts();
    Scenes::PlatformSceneSettings platform = Scenes::DeploymentPlatformSettings();
    platform.standinQuick = !options->screenshot.empty();
    platform.standinNickname = options->name;
    Scenes::RegisterPlatformScenes(platform);
    const std::string scene = options->scene.empty() ? "GameScene" : options->scene;
    if (!options->screenshot.empty()) return Play::Screenshot(*options, scene, options->screenshot);
    if (!options->script.empty()) return ScriptMain(*options, scene, std::cout, std::cerr);

    std::string error;
    // Without --scene, a window asks WindowStartScene, while screenshots and scripts use
    // "GameScene". The lambda holds references to locals of Start, so it must not be called after
    // Start returns.
    window_ = Play::Window::Open(
        *options, [&] { return options->scene.empty() ? WindowStartScene() : scene; }, error);
    if (!window_) return Demo(*options, error, binary);
    return std::nullopt;
}

bool GameRun::Frame()
{
    // Also false before a window is opened and after Stop.
    return window_ && window_->Frame();
}

int GameRun::Stop()
{
    window_.reset();
    return 0;
}

int Stopped(const std::exception& error)
{
    std::fprintf(stderr, "rail-puzzle: stopped: %s\n", error.what());
    return 1;
}
} // namespace App

#include "App/Autoplay.h"

#include "Core/Save/SaveController.h"
#include "Engine/Headless/HeadlessHost.h"
#include "Engine/Input.h"
#include "Engine/Render/GL/OffscreenRenderer.h"
#include "Engine/SceneManager.h"
#include "Engine/SceneObject.h"
#include "Engine/Storage/Storage.h"
#include "Engine/Web/Web.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/CameraController.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/CellBehaviour.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/GameController.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/LevelController.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/PlayerController.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/MoveSolver.h"

#include <glm/geometric.hpp>

#include <chrono>
#include <iomanip>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <system_error>

namespace App
{

using Pomora::Orevane::CellBehaviour;
using Pomora::Orevane::GameController;
using Pomora::Orevane::LevelController;

namespace
{

// A swipe is a drag of more than 50 pixels; this one is well past that and stays on screen.
constexpr float DRAG_LENGTH = 120.0f;
constexpr int DRAG_FRAMES = 4;
// Generous limits in frames of 1/60 s: a slide takes a fraction of a second, the completion
// (cheer, count-up, the cart's ride, the pause before the next board) several seconds.
constexpr int INPUT_FRAMES = 300;
constexpr int COMPLETION_FRAMES = 3600;
constexpr int SETTLE_FRAMES = 600;

// The game scene on a headless host, its saves closed again however the run ends.
class Session
{
public:
    explicit Session(const AutoplayOptions& options) : host(options.host)
    {
        Scenes::RegisterGameScene(options.scene);
        if (host.Boot("GameScene")) host.Step();
    }
    ~Session()
    {
        Engine::SceneManager::Reset();
        Core::SaveController::Shutdown();
        Engine::Storage::Close();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Engine::HeadlessHost host;
};

class Autoplayer
{
public:
    Autoplayer(const AutoplayOptions& options, Engine::HeadlessHost& host, std::ostream& err)
        : options(options), host(host), err(err)
    {
    }

    // Plays the level on the board; its number and the moves it took, or false with the reason told.
    bool PlayLevel(int& number, std::size_t& moves)
    {
        LevelController& board = *LevelController::instance;
        const int index = GameController::CurrentLevelIndex();
        number = index + 1;

        // The board as the game built it, not as the level file has it.
        Pomora::Orevane::Level laidOut = board.level;
        laidOut.itemsShuffled = Pomora::Orevane::ArrangementTable(*board.playgroud);
        const auto solution = Pomora::Orevane::MoveSolver::Solve(laidOut, options.stateBound);
        if (!solution.found)
            return Fail(number, "the move solver found no way to solve it within " +
                                    std::to_string(options.stateBound) + " arrangements");
        moves = solution.swipes.size();

        if (Shooting() && !(Settle() && Picture(number, "start"))) return false;

        if (solution.swipes.empty()) host.Click(Middle()); // solved as laid out: the first tap completes it
        for (std::size_t i = 0; i < moves; ++i)
        {
            const std::string which = "swipe " + std::to_string(i + 1) + " of " + std::to_string(moves);
            if (!host.StepUntil([&] { return board.isTouchActive; }, INPUT_FRAMES))
                return Fail(number, "input did not reopen before " + which);
            const glm::ivec2 direction = solution.swipes[i];
            const glm::ivec2 hole = CellBehaviour::EmptyCellPosition();
            // Screen up is the board's +z; both keep x.
            host.Drag(Middle(), Middle() + glm::vec2(direction) * DRAG_LENGTH, DRAG_FRAMES);
            if (CellBehaviour::EmptyCellPosition() != hole - direction)
                return Fail(number, "the board did not take " + which);
        }
        return AwaitNextLevel(number, index, moves);
    }

private:
    bool Shooting() const { return !options.shotsFolder.empty(); }
    glm::vec2 Middle() const { return glm::vec2(Engine::Screen::Width(), Engine::Screen::Height()) * 0.5f; }

    bool Fail(int number, const std::string& reason)
    {
        err << "autoplay: level " << number << " did not complete: " << reason << "\n";
        return false;
    }

    // Until the camera has framed the new board, so the picture shows all of it.
    bool Settle()
    {
        host.StepSeconds(0.5f);
        const Engine::SceneObject& camera = Pomora::Orevane::CameraController::instance->Object();
        glm::vec3 last = camera.Position();
        host.StepUntil(
            [&]
            {
                const bool still = camera.Position() == last;
                last = camera.Position();
                return still;
            },
            SETTLE_FRAMES);
        return true;
    }

    bool Picture(int number, const char* moment)
    {
        const auto file = options.shotsFolder / ("level-" + std::to_string(number) + "-" + moment + ".png");
        if (options.takePicture(host.CurrentScene(), file)) return true;
        return Fail(number, "could not write " + file.string());
    }

    // The completion runs its course until the game has loaded the next level; a board that
    // takes input again while still on this level was not solved after all.
    bool AwaitNextLevel(int number, int index, std::size_t moves)
    {
        const LevelController& board = *LevelController::instance;
        const Engine::SceneObject& cart = Pomora::Orevane::PlayerController::instance->Object();
        const glm::vec3 rideEnd = board.playerFinalPath.empty()
                                      ? glm::vec3(board.level.finish.x, 0.0f, board.level.finish.y)
                                      : board.playerFinalPath.back();
        bool shot = !Shooting(), pictureFailed = false;
        const bool settled = host.StepUntil(
            [&]
            {
                if (GameController::CurrentLevelIndex() != index) return true;
                if (!shot && glm::distance(cart.Position(), rideEnd) < 0.05f)
                {
                    shot = true;
                    pictureFailed = !Picture(number, "end");
                }
                return pictureFailed || (board.isTouchActive && !LevelController::isStart);
            },
            COMPLETION_FRAMES);
        if (pictureFailed) return false;
        if (GameController::CurrentLevelIndex() != index) return true;
        return Fail(number, settled ? "the board is not solved after " + std::to_string(moves) + " moves"
                                    : "the next level was not loaded in time");
    }

    const AutoplayOptions& options;
    Engine::HeadlessHost& host;
    std::ostream& err;
};

} // namespace

int Autoplay(Engine::HeadlessHost& host, const AutoplayOptions& options, std::ostream& out, std::ostream& err)
{
    if (!LevelController::instance || !GameController::instance)
    {
        err << "autoplay: the game scene did not start\n";
        return 1;
    }
    if (!options.shotsFolder.empty())
    {
        std::error_code error;
        std::filesystem::create_directories(options.shotsFolder, error);
        if (error)
        {
            err << "autoplay: cannot make " << options.shotsFolder.string() << ": " << error.message()
                << "\n";
            return 1;
        }
    }
    Autoplayer player(options, host, err);
    for (int played = 0; played < options.levels; ++played)
    {
        int number = 0;
        std::size_t moves = 0;
        if (!player.PlayLevel(number, moves)) return 1;
        out << "level " << number << " moves " << moves << " coins " << GameController::Coins() << std::endl;
    }
    // Scores still on their way to the leaderboard arrive before the game quits; each request
    // ends within its time-out.
    while (options.awaitScores && Engine::Web::InFlight() > 0) host.Step();
    return 0;
}

int RunAutoplay(const AutoplayOptions& options, std::ostream& out, std::ostream& err)
{
    Session session(options);
    return Autoplay(session.host, options, out, err);
}

int AutoplayMain(const Options& options, std::ostream& out, std::ostream& err)
{
    AutoplayOptions autoplay;
    autoplay.levels = options.autoplay;
    autoplay.host.width = options.width;
    autoplay.host.height = options.height;
    autoplay.host.echoLog = true;
    std::unique_ptr<Engine::GL::OffscreenRenderer> renderer;
    if (!options.shots.empty())
    {
        std::string error;
        renderer = Engine::GL::OffscreenRenderer::Create(options.width, options.height, error);
        if (!renderer)
        {
            err << "autoplay: pictures need the drawing backend, which cannot start here: " << error << "\n";
            return 1;
        }
        autoplay.shotsFolder = options.shots;
        autoplay.takePicture = [&](const Engine::Scene& scene, const std::filesystem::path& file)
        {
            renderer->Draw(scene);
            return renderer->SavePng(file);
        };
    }
    const auto began = std::chrono::steady_clock::now();
    const int code = RunAutoplay(autoplay, out, err);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::ostringstream took;
    took << std::fixed << std::setprecision(1) << seconds;
    if (code == 0)
        out << "autoplay: " << autoplay.levels << (autoplay.levels == 1 ? " level" : " levels") << " in " << took.str()
            << " s" << std::endl;
    else
        out << "autoplay: stopped after " << took.str() << " s" << std::endl;
    return code;
}

std::filesystem::path DemoPicturesFolder(const std::filesystem::path& binary)
{
    return binary.parent_path() / "offscreen";
}

} // namespace App

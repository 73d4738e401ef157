#pragma once

#include "App/Options.h"
#include "Engine/Headless/HeadlessHost.h"
#include "Engine/Input.h"

#include <glm/vec2.hpp>

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{
class Scene;
}

namespace App
{

// One line of a scripted run. Positions are already in screen pixels (origin bottom-left).
struct ScriptCommand
{
    enum class Kind
    {
        Wait,
        Tap,
        Drag,
        Wheel,
        Key,
        Type,
        Shot,
        Quit
    };
    Kind kind = Kind::Wait;
    int line = 0;
    int frames = 0;
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};
    Engine::Key key = Engine::Key::None;
    std::string text;
    std::filesystem::path file;
};

// Reads the whole script before anything runs, so a typo on the last line costs no run:
// null and "LINE: reason" for the first bad line. Points are given from the window's top-left
// and must lie inside a window of `size`.
std::optional<std::vector<ScriptCommand>> ParseScript(std::istream& in, glm::ivec2 size, std::string& error);

using ShotTaker = std::function<bool(const Engine::Scene& scene, const std::filesystem::path& file)>;

// Plays the commands on the host up to the end or `quit`, or until the game itself quits.
// 0 when every command ran; 1 with the reason on `err` when a picture could not be written.
int RunScript(Engine::HeadlessHost& host, const std::vector<ScriptCommand>& commands, const ShotTaker& shoot,
              std::ostream& out, std::ostream& err);

// The game binary's --script: the scene offscreen on fresh saves (or --save-dir), pictures drawn
// at --size. 2 for a script that does not read.
int ScriptMain(const Options& options, const std::string& scene, std::ostream& out, std::ostream& err);

} // namespace App

/*
 * Plays a text script of player input on a headless game. ParseScript turns each line into a
 * ScriptCommand through LineReader, and RunScript then plays the list on the host. ScriptMain
 * joins the two: it checks the whole file, makes a renderer if pictures are asked for, boots the
 * scene and lends RunScript a callback that draws and saves. A script that cannot be read or
 * parsed ends with 2, a failed boot, renderer or picture with 1.
 */
#include "App/Script.h"

#include "App/Play.h"
#include "Engine/Render/GL/OffscreenRenderer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string_view>
#include <system_error>

namespace App
{

namespace
{

using Kind = ScriptCommand::Kind;

// Both limits are also printed in the error texts, so a change here changes the messages with it.
constexpr int MAX_FRAMES = 1000000;
constexpr int MAX_NOTCHES = 1000;

// The engine's key names, as written in its Key enumeration.
constexpr std::array<std::pair<std::string_view, Engine::Key>, 10> NAMED_KEYS{{
    {"Escape", Engine::Key::Escape},
    {"Return", Engine::Key::Return},
    {"Space", Engine::Key::Space},
    {"Backspace", Engine::Key::Backspace},
    {"Tab", Engine::Key::Tab},
    {"Delete", Engine::Key::Delete},
    {"LeftArrow", Engine::Key::LeftArrow},
    {"RightArrow", Engine::Key::RightArrow},
    {"UpArrow", Engine::Key::UpArrow},
    {"DownArrow", Engine::Key::DownArrow},
}};

// The sizes are compared first, which also keeps std::equal from reading past the end of `b`.
bool SameLetters(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

// Named keys are tried first, then a single letter or digit is worked out as an offset: 'c' is 2
// past Key::A and '7' is 7 past Key::Alpha0. This relies on the letters, and likewise the digits,
// being consecutive in Engine::Key.
std::optional<Engine::Key> KeyNamed(std::string_view name)
{
    for (const auto& [text, key] : NAMED_KEYS)
        if (SameLetters(name, text)) return key;
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0])))
        return static_cast<Engine::Key>(static_cast<int>(Engine::Key::A) +
                                        (std::toupper(static_cast<unsigned char>(name[0])) - 'A'));
    if (name.size() == 1 && std::isdigit(static_cast<unsigned char>(name[0])))
        return static_cast<Engine::Key>(static_cast<int>(Engine::Key::Alpha0) + (name[0] - '0'));
    return std::nullopt;
}

// Splits on any run of white space, so indents and a trailing carriage return leave nothing
// behind. A blank line gives an empty list.
std::vector<std::string> Words(std::string_view line)
{
    std::vector<std::string> words;
    std::istringstream stream{std::string(line)};
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

// from_chars ignores the locale, so the decimal sign is a point everywhere. The whole text must be
// used up: "12.5" passes, "12px" does not.
bool ReadNumber(const std::string& text, float& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Reading into an int stops at a decimal point, so "30.5" fails the test for the end. On failure
// `value` may already hold a number out of range; the caller then drops the command.
bool ReadFrames(const std::string& text, int& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= 1 && value <= MAX_FRAMES;
}

// One line's command, or the reason it is not one.
class LineReader
{
public:
    // `words` must hold at least the verb, since Read takes the first word without a check.
    // ParseScript skips empty lines before it gets here.
    LineReader(std::vector<std::string> words, glm::ivec2 size) : words_(std::move(words)), size_(size) {}

    // Each branch tests the verb, then the word count, then the arguments from left to right. The
    // count has to come before the readers, which index the words without checking. When a known
    // verb fails, no later branch matches it, so control ends in the last else with the reason
    // already set.
    std::optional<ScriptCommand> Read(std::string& error)
    {
        const std::string& verb = words_[0];
        ScriptCommand command;
        if (verb == "wait" && Count(1, "wait FRAMES", error) && Frames(1, command.frames, error))
            command.kind = Kind::Wait;
        else if (verb == "tap" && Count(2, "tap X Y", error) && Point(1, command.from, error))
            command.kind = Kind::Tap;
        else if (verb == "drag" && Count(5, "drag X1 Y1 X2 Y2 FRAMES", error) &&
                 Point(1, command.from, error) && Point(3, command.to, error) &&
                 Frames(5, command.frames, error))
            command.kind = Kind::Drag;
        else if (verb == "wheel" && Count(3, "wheel X Y NOTCHES", error) && Point(1, command.from, error) &&
                 Notches(3, command.to, error))
            command.kind = Kind::Wheel;
        else if (verb == "key" && Count(1, "key NAME", error) && Key(command.key, error))
            command.kind = Kind::Key;
        else if (verb == "type" && words_.size() > 1)
        {
            // Words as the field gets them, one blank between each.
            command.kind = Kind::Type;
            for (std::size_t i = 1; i < words_.size(); ++i)
                command.text += (i > 1 ? " " : "") + words_[i];
        }
        else if (verb == "shot" && Count(1, "shot FILE.png", error) && Png(command.file, error))
            command.kind = Kind::Shot;
        else if (verb == "quit" && Count(0, "quit", error))
            command.kind = Kind::Quit;
        else
        {
            // `error` must arrive empty, as ParseScript's fresh `reason` does: text already in it
            // is taken for the reason a known verb was refused, and is kept.
            if (error.empty()) error = "unknown command '" + verb + "' (wait, tap, drag, wheel, key, type, shot, quit)";
            return std::nullopt;
        }
        return command;
    }

private:
    bool Count(std::size_t arguments, const char* form, std::string& error) const
    {
        // The verb is a word too, so "tap 10 20" has three words for two arguments. The positions
        // given to the readers count the same way, with 1 as the first argument.
        if (words_.size() == arguments + 1) return true;
        error = std::string("expected '") + form + "'";
        return false;
    }

    bool Frames(std::size_t at, int& frames, std::string& error) const
    {
        if (ReadFrames(words_[at], frames)) return true;
        error = "frames must be a whole number from 1 to " + std::to_string(MAX_FRAMES) + ", not '" +
                words_[at] + "'";
        return false;
    }

    // Notches rolled towards the player, down a list, as the engine's wheel (up positive).
    bool Notches(std::size_t at, glm::vec2& notches, std::string& error) const
    {
        float rolled = 0.0f;
        if (ReadNumber(words_[at], rolled) && std::abs(rolled) <= MAX_NOTCHES)
        {
            // "wheel 10 20 3" is kept as {0, -3} in the command's `to`, which RunScript hands to
            // the host as the wheel's movement.
            notches = {0.0f, -rolled};
            return true;
        }
        error = "notches must be a number from -" + std::to_string(MAX_NOTCHES) + " to " +
                std::to_string(MAX_NOTCHES) + ", not '" + words_[at] + "'";
        return false;
    }

    // From the window's top-left, as a person reads a picture, to the engine's bottom-left.
    bool Point(std::size_t at, glm::vec2& point, std::string& error) const
    {
        float x = 0.0f, y = 0.0f;
        if (!ReadNumber(words_[at], x) || !ReadNumber(words_[at + 1], y))
        {
            error = "a point is two numbers, not '" + words_[at] + " " + words_[at + 1] + "'";
            return false;
        }
        // The edges count as inside: in a window 540 wide, x 540 passes and 541 does not.
        if (x < 0.0f || y < 0.0f || x > static_cast<float>(size_.x) || y > static_cast<float>(size_.y))
        {
            error = "point " + words_[at] + " " + words_[at + 1] + " is outside the " +
                    std::to_string(size_.x) + "x" + std::to_string(size_.y) + " window";
            return false;
        }
        // Only y is turned over: in a 540x960 window, "tap 10 20" becomes {10, 940}.
        point = {x, static_cast<float>(size_.y) - y};
        return true;
    }

    bool Key(Engine::Key& key, std::string& error) const
    {
        if (const auto named = KeyNamed(words_[1]))
        {
            key = *named;
            return true;
        }
        // The names are written out by hand, so a key added to NAMED_KEYS has to be added here as
        // well.
        error =
            "unknown key '" + words_[1] +
            "' (Escape, Return, Space, Backspace, Tab, Delete, LeftArrow, RightArrow, UpArrow, DownArrow, "
            "A-Z, 0-9)";
        return false;
    }

    // Letter case does not matter, so "menu.PNG" passes. Only the name is checked here; the folder
    // and the file are made when the shot is played.
    bool Png(std::filesystem::path& file, std::string& error) const
    {
        file = words_[1];
        if (SameLetters(file.extension().string(), ".png")) return true;
        error = "a shot is written as a .png file, not '" + words_[1] + "'";
        return false;
    }

    std::vector<std::string> words_;
    glm::ivec2 size_;
};

bool HasShots(const std::vector<ScriptCommand>& commands)
{
    return std::any_of(commands.begin(), commands.end(),
                       [](const ScriptCommand& c) { return c.kind == Kind::Shot; });
}

} // namespace

std::optional<std::vector<ScriptCommand>> ParseScript(std::istream& in, glm::ivec2 size, std::string& error)
{
    std::vector<ScriptCommand> commands;
    std::string text;
    // Blank and comment lines are counted too, so the number in an error is the one an editor
    // shows.
    for (int line = 1; std::getline(in, text); ++line)
    {
        // Without a '#', find gives npos and substr keeps the whole line. A '#' cuts the line
        // wherever it stands, so typed text and file names cannot contain one.
        const std::size_t comment = text.find('#');
        std::vector<std::string> words = Words(std::string_view(text).substr(0, comment));
        if (words.empty()) continue;
        std::string reason;
        std::optional<ScriptCommand> command = LineReader(std::move(words), size).Read(reason);
        if (!command)
        {
            // ScriptMain puts the file name in front, giving "FILE:3: reason".
            error = std::to_string(line) + ": " + reason;
            return std::nullopt;
        }
        command->line = line;
        commands.push_back(std::move(*command));
    }
    return commands;
}

int RunScript(Engine::HeadlessHost& host, const std::vector<ScriptCommand>& commands, const ShotTaker& shoot,
              std::ostream& out, std::ostream& err)
{
    for (const ScriptCommand& command : commands)
    {
        // Asked before each command, so nothing more is played once the game has quit; the run
        // still counts as a success.
        if (host.QuitRequested()) break;
        switch (command.kind)
        {
        case Kind::Wait:
            // A game that quits mid-wait is not played on.
            for (int frame = 0; frame < command.frames && !host.QuitRequested(); ++frame)
                host.Step();
            break;
        case Kind::Tap:
            host.Click(command.from);
            break;
        case Kind::Drag:
            host.Drag(command.from, command.to, command.frames);
            break;
        case Kind::Wheel:
            host.Wheel(command.from, command.to);
            // Gives the game a frame with this movement before the next command is played.
            host.Step();
            break;
        case Kind::Key:
            host.PressKey(command.key);
            break;
        case Kind::Type:
            host.Type(command.text);
            host.Step();
            break;
        case Kind::Shot:
        {
            // A folder that cannot be made is not reported here; the failed write that follows is,
            // with its line number.
            std::error_code ignored;
            if (command.file.has_parent_path())
                std::filesystem::create_directories(command.file.parent_path(), ignored);
            if (!shoot(host.CurrentScene(), command.file))
            {
                err << "rail-puzzle: line " << command.line << ": cannot write " << command.file.string()
                    << "\n";
                return 1;
            }
            // std::endl flushes, so each picture is announced while the script is still running.
            out << "rail-puzzle: wrote " << command.file.string() << " (line " << command.line << ")"
                << std::endl;
            break;
        }
        case Kind::Quit:
            return 0;
        }
    }
    return 0;
}

int ScriptMain(const Options& options, const std::string& scene, std::ostream& out, std::ostream& err)
{
    std::ifstream file(options.script);
    if (!file)
    {
        err << "rail-puzzle: cannot read " << options.script << "\n";
        return 2;
    }
    std::string error;
    // Parsed before the renderer, the saves and the host exist, so a bad script starts none of
    // them.
    const auto commands = ParseScript(file, {options.width, options.height}, error);
    if (!commands)
    {
        err << "rail-puzzle: " << options.script << ":" << error << "\n";
        return 2;
    }
    std::unique_ptr<Engine::GL::OffscreenRenderer> renderer;
    // A script without shots needs no renderer and runs where offscreen drawing is impossible. The
    // callback below uses `renderer` without a test, which holds because RunScript calls it only
    // for a Shot, and HasShots has looked through the same list.
    if (HasShots(*commands) && !(renderer = Play::OffscreenRenderer(options))) return 1;
    // Placed ahead of the host for the same reason as in Play::Screenshot.
    std::optional<Play::ScratchSaves> saves;
    if (options.saveDir.empty()) saves.emplace();
    // The platform's answers arrive after as many frames as they would for a player.
    Engine::HostOptions hostOptions = Play::HostFor(options);
    hostOptions.paceWithPlatform = true;
    Engine::HeadlessHost host(hostOptions);
    if (!Play::Boot(host, scene)) return 1;
    return RunScript(
        host, *commands,
        [&](const Engine::Scene& shown, const std::filesystem::path& picture)
        {
            renderer->Draw(shown);
            return renderer->SavePng(picture);
        },
        out, err);
}

} // namespace App

/*
 * Turns the command line into an Options value, or into a message and no value. ParseOptions walks
 * the arguments once, handing numbers to ParseInt and sizes to ParseSize, and stops at the first
 * one it cannot take. Rules between options are checked after the walk, so the order they were
 * typed in does not matter.
 */
#include "App/Options.h"

#include <charconv>
#include <string_view>

namespace
{
// The whole text must be a decimal number: from_chars skips no blanks, and stopping short of the
// end rejects "12px". Empty text and numbers too large for an int fail too. `value` is written
// only on success.
bool ParseInt(std::string_view text, int& value, int low, int high)
{
    int parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size() || parsed < low || parsed > high)
        return false;
    value = parsed;
    return true;
}

// Splits at the first 'x': "540x960" gives 540 and 960, while "540x960x2" fails because "960x2" is
// not a number.
bool ParseSize(std::string_view text, int& width, int& height)
{
    const std::size_t x = text.find('x');
    return x != std::string_view::npos && ParseInt(text.substr(0, x), width, 16, 8192) &&
           ParseInt(text.substr(x + 1), height, 16, 8192);
}
} // namespace

std::optional<Options> ParseOptions(int argc, char** argv, std::string& message)
{
    const std::string usage =
        "usage: rail-puzzle [--size WxH] [--screenshot FILE.png [--scene NAME] [--frames N]] [--font FILE]\n"
        "                   [--autoplay LEVELS [--shots DIR]] [--script FILE [--scene NAME]] [--save-dir DIR]\n"
        "                   [--name NAME] [--lang zh|en] [--verbose]";
    Options options;
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        // An option at the very end gets an empty value and `ok` false, so whatever a branch below
        // stores, the parse still fails.
        const std::string_view value = hasValue ? std::string_view(argv[i + 1]) : std::string_view();
        bool ok = hasValue;
        if (arg == "--help" || arg == "-h")
        {
            message = usage;
            return std::nullopt;
        }
        // A flag has no value, so it must go round before the extra step below, which would
        // swallow the next argument.
        if (arg == "--verbose")
        {
            options.verbose = true;
            continue;
        }
        if (arg == "--size")
            ok = ok && ParseSize(value, options.width, options.height);
        else if (arg == "--screenshot")
            options.screenshot = value;
        else if (arg == "--scene")
            options.scene = value;
        else if (arg == "--frames")
            ok = ok && ParseInt(value, options.frames, 1, 100000);
        else if (arg == "--font")
            options.font = value;
        else if (arg == "--autoplay")
            ok = ok && ParseInt(value, options.autoplay, 1, 1000000);
        else if (arg == "--shots")
            options.shots = value;
        else if (arg == "--save-dir")
            options.saveDir = value;
        else if (arg == "--script")
            options.script = value;
        else if (arg == "--name")
            options.name = value;
        else if (arg == "--lang")
        {
            ok = ok && (value == "zh" || value == "en");
            options.lang = value;
        }
        else
            ok = false;
        if (!ok)
        {
            message = "rail-puzzle: bad argument '" + std::string(arg) + "'\n" + usage;
            return std::nullopt;
        }
        ++i;
    }
    // Zero can only mean that --autoplay was not given, since its smallest accepted value is 1.
    if (!options.shots.empty() && options.autoplay == 0)
    {
        message = "rail-puzzle: --shots goes with --autoplay\n" + usage;
        return std::nullopt;
    }
    if (options.autoplay > 0 && (!options.screenshot.empty() || !options.scene.empty()))
    {
        message =
            "rail-puzzle: --autoplay plays the game scene and takes no --screenshot or --scene\n" + usage;
        return std::nullopt;
    }
    if (!options.script.empty() && (options.autoplay > 0 || !options.screenshot.empty()))
    {
        message = "rail-puzzle: --script takes its pictures itself, with no --autoplay or --screenshot\n" + usage;
        return std::nullopt;
    }
    return options;
}

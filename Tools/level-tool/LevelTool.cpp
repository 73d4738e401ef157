/*
 * Takes a command line to the function that carries it out, and holds the helpers the commands
 * share for options, level files and text output. Run looks up the first argument in a table and
 * passes on the rest; the command parses them with Options and returns its exit code. Failures
 * meant for the user travel as exceptions: a UsageError ends with the usage text, other standard
 * exceptions with a single line. Level files that can't be read are reported by ReadLevel itself,
 * which leaves the exit code to its caller.
 */
#include "Tools/level-tool/LevelTool.h"

#include "Project Data/Game/Scripts/GamePlay/LevelSystem/ContentJson.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelFile.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/PathFinder.h"
#include "Tools/level-tool/Commands.h"

#include <algorithm>
#include <functional>

namespace LevelTool
{

namespace
{

const char* USAGE = R"(usage:
  level-tool routes [--split] LEVEL.json
  level-tool count LEVEL.json
  level-tool tiles LEVEL.json
  level-tool solve [--bound STATES] LEVEL.json
  level-tool hint [--bound STATES] [--after SWIPES] LEVEL.json
  level-tool verify [--bound STATES] [--jobs N] [--table] [--rank-correlation PERCENT]
                    [--breathers LEVELS] DATABASE.json | LEVEL.json
  level-tool generate --seed N --size WxD [--gold N] [--mines | --tunnel through|shortcut|trap]
                      [--loops N] [--forks N] [--static N] [--spare N] [--shuffle MOVES]
                      [--moves MIN-MAX] [--routes MIN-MAX] [--bound STATES] --out LEVEL.json
  level-tool generate --recipe RECIPE.json
)";

} // namespace

// Splits the arguments in one pass. A valued option takes the next argument whatever it looks
// like: with --bound valued, "--bound 500 a.json" stores "500" under --bound and leaves a.json as
// the only word. A repeated option keeps its last value, and a switch stores empty text, so its
// presence is what counts.
Options::Options(const std::vector<std::string>& args, const std::set<std::string>& valued,
                 const std::set<std::string>& switches)
{
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        const std::string& arg = args[i];
        // Tests for a prefix only, so an argument with a single dash counts as a word.
        if (arg.rfind("--", 0) != 0)
            words.push_back(arg);
        else if (switches.count(arg))
            values[arg] = "";
        else if (valued.count(arg) && i + 1 < args.size())
            values[arg] = args[++i];
        else
            throw UsageError(valued.count(arg) ? arg + " needs a value" : "unknown option " + arg);
    }
}

std::string Options::Text(const std::string& name, const std::string& fallback) const
{
    auto found = values.find(name);
    return found == values.end() ? fallback : found->second;
}

// The fallback is returned as it is, without a check against min and max.
std::int64_t Options::Number(const std::string& name, std::int64_t fallback, std::int64_t min,
                             std::int64_t max) const
{
    auto found = values.find(name);
    if (found == values.end()) return fallback;
    std::size_t used = 0;
    std::int64_t value = 0;
    try
    {
        value = std::stoll(found->second, &used);
    }
    catch (const std::exception&)
    {
        used = 0;
    }
    // The whole text must be used up: "12x" parses as 12 with used 2 of 3 characters and is
    // refused. Empty text and numbers too big for stoll throw above and arrive here with used at
    // 0.
    if (used == 0 || used != found->second.size() || value < min || value > max)
        throw UsageError(name + " takes a whole number from " + std::to_string(min) + " to " +
                         std::to_string(max));
    return value;
}

const std::string& Options::File() const
{
    if (words.size() != 1) throw UsageError("expected one file");
    return words[0];
}

std::string CoordText(glm::ivec2 coords)
{
    return std::to_string(coords.x) + "," + std::to_string(coords.y);
}

// Writes x and z as the board's two coordinates and drops the height: (2, 0, 3) becomes "2,3".
std::string PositionsText(const std::vector<glm::vec3>& positions)
{
    std::string text;
    for (const glm::vec3& p : positions)
        text.append(text.empty() ? "" : " ")
            .append(CoordText({static_cast<int>(p.x), static_cast<int>(p.z)}));
    return text;
}

// Whatever is not right, left or up comes out as D, so callers must pass one of the four unit
// directions.
char SwipeLetter(glm::ivec2 direction)
{
    if (direction == glm::ivec2(1, 0)) return 'R';
    if (direction == glm::ivec2(-1, 0)) return 'L';
    return direction == glm::ivec2(0, 1) ? 'U' : 'D';
}

std::string SwipesText(const std::vector<glm::ivec2>& swipes)
{
    std::string text;
    for (glm::ivec2 swipe : swipes)
        text.append(text.empty() ? "" : " ").push_back(SwipeLetter(swipe));
    return text;
}

// Only LevelFileError is handled here; other exceptions pass through to Run. On false, the level
// was not assigned.
bool ReadLevel(const std::string& file, Streams io, Pomora::Orevane::Level& level)
{
    try
    {
        level = Pomora::Orevane::LevelFile::Read(file);
        return true;
    }
    catch (const Pomora::Orevane::LevelFileError& error)
    {
        io.err << error.what() << "\n";
        return false;
    }
}

// The seed is fixed, so random choices drawn from this source repeat from run to run.
void SeedPathFinder()
{
    Pomora::Orevane::PathFinder::SetRandomSource(Pomora::Orevane::PathFinder::SeededRandomSource(1));
}

int CountExtra(const Pomora::Orevane::Level& level, Pomora::Orevane::ExtraProperty extra)
{
    int count = 0;
    for (const Pomora::Orevane::Level::IntArray& column : level.extraProps)
        count +=
            static_cast<int>(std::count(column.ints.begin(), column.ints.end(), static_cast<int>(extra)));
    return count;
}

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const std::map<std::string, std::function<int(const std::vector<std::string>&, Streams)>> commands{
        {"routes", Routes}, {"count", Count}, {"tiles", Tiles}, {"solve", Solve}, {"hint", Hint}, {"verify", Verify}, {"generate", Generate}};
    // With no arguments this is the end iterator, so the usage text is printed and args[0] is
    // never read.
    auto command = args.empty() ? commands.end() : commands.find(args[0]);
    if (command == commands.end())
    {
        err << USAGE;
        return EXIT_USAGE;
    }
    try
    {
        return command->second(std::vector<std::string>(args.begin() + 1, args.end()), Streams{out, err});
    }
    catch (const UsageError& error)
    {
        err << "level-tool " << args[0] << ": " << error.what() << "\n" << USAGE;
        return EXIT_USAGE;
    }
    catch (const std::exception& error)
    {
        // Whatever a command did not foresee still ends in one line, never an abort.
        err << "level-tool " << args[0] << ": " << Pomora::Orevane::Excerpt(error.what(), 200) << "\n";
        return EXIT_INTERNAL;
    }
}

} // namespace LevelTool

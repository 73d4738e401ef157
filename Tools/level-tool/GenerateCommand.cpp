/*
 * Makes levels either one at a time from command-line options or in a batch from a JSON recipe.
 * Both ways fill a GeneratorParams, seed the path finder, call GenerateLevel, write the level file
 * and print a line through Report. Bad options leave as UsageError, while faults in a recipe's
 * members become RecipeError and are reported against the recipe file. A batch also refuses
 * repeated boards and writes a database listing its level files once all of them exist.
 */
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelFile.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelsDatabase.h"
#include "Tools/level-tool/Commands.h"
#include "Tools/level-tool/LevelGenerator.h"
#include "Tools/level-tool/MirroredBoards.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <sstream>

namespace LevelTool
{

using namespace Pomora::Orevane;
namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace
{

// A recipe that cannot be followed: names the member at fault.
class RecipeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Reads "6x9" as {6, 9} with separator 'x'. A lone "8" stands for both numbers, giving {8, 8}, so
// for a range it means exactly that value. Anything after the second number is refused, and the
// order of the two is left to the caller.
glm::ivec2 ParsePair(const std::string& text, char separator, const std::string& name)
{
    std::istringstream in(text);
    glm::ivec2 pair{0, 0};
    char between = 0;
    if (!(in >> pair.x)) throw UsageError(name + " expects a number");
    if (!(in >> between)) return {pair.x, pair.x};
    if (between != separator || !(in >> pair.y) || !in.eof())
        throw UsageError(name + " expects N" + separator + "M");
    return pair;
}

// The fallback is returned without a range check. A given value is compared in 64 bits before it
// is narrowed, so a number too large for an int is refused instead of wrapping into the range.
int RecipeInt(const Json& entry, const std::string& where, const char* key, int fallback, int min, int max)
{
    if (!entry.contains(key)) return fallback;
    const Json& value = entry[key];
    if (!value.is_number_integer() || value.get<std::int64_t>() < min || value.get<std::int64_t>() > max)
        throw RecipeError(where + "." + key + ": expected a whole number from " + std::to_string(min) +
                          " to " + std::to_string(max));
    return value.get<int>();
}

// Checks only the shape of the pair. RecipeParams tests the order of routes itself, and
// GenerateLevel tests the limits of size.
glm::ivec2 RecipePair(const Json& entry, const std::string& where, const char* key, glm::ivec2 fallback)
{
    if (!entry.contains(key)) return fallback;
    const Json& value = entry[key];
    if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() ||
        !value[1].is_number_integer())
        throw RecipeError(where + "." + key + ": expected [a, b]");
    return {value[0].get<int>(), value[1].get<int>()};
}

// The error is a UsageError because the command line calls this directly; RecipeParams turns it
// into a RecipeError so that the recipe file gets the blame. The text starts with where, so it
// reads properly in both cases.
Tunnel TunnelNamed(const std::string& name, const std::string& where)
{
    const std::map<std::string, Tunnel> tunnels{
        {"through", Tunnel::Through}, {"shortcut", Tunnel::Shortcut}, {"trap", Tunnel::Trap}};
    const auto found = tunnels.find(name);
    if (found == tunnels.end()) throw UsageError(where + ": expected through, shortcut or trap");
    return found->second;
}

// Only the seed is required; a member left out keeps a default. The bound comes from the recipe as
// a whole, so it is the same for each of its levels.
GeneratorParams RecipeParams(const Json& entry, const std::string& where, std::size_t bound)
{
    GeneratorParams params;
    if (!entry.contains("seed")) throw RecipeError(where + ".seed: missing");
    // RecipeInt works in int, so seeds here stop at INT32_MAX, while --seed takes them up to
    // INT64_MAX. A larger seed tried on the command line cannot be carried over into a recipe.
    params.seed = static_cast<std::uint64_t>(RecipeInt(entry, where, "seed", 0, 0, INT32_MAX));
    params.size = RecipePair(entry, where, "size", params.size);
    params.gold = RecipeInt(entry, where, "gold", 0, 0, 10);
    if (entry.contains("mines") && !entry["mines"].is_boolean())
        throw RecipeError(where + ".mines: expected true or false");
    params.mines = entry.value("mines", false);
    if (entry.contains("tunnel"))
    {
        if (!entry["tunnel"].is_string()) throw RecipeError(where + ".tunnel: expected through, shortcut or trap");
        try
        {
            params.tunnel = TunnelNamed(entry["tunnel"].get<std::string>(), where + ".tunnel");
        }
        catch (const UsageError& error)
        {
            throw RecipeError(error.what());
        }
        // Naming a tunnel brings the mines with it, even where the entry says "mines": false.
        params.mines = true;
    }
    params.loops = RecipeInt(entry, where, "loops", 0, 0, 20);
    params.forks = RecipeInt(entry, where, "forks", 0, 0, 20);
    params.firstAttempt = RecipeInt(entry, where, "attempt", 1, 1, 100000);
    const glm::ivec2 routes = RecipePair(entry, where, "routes", {0, INT32_MAX});
    if (routes.x < 0 || routes.y < routes.x) throw RecipeError(where + ".routes: expected [least, most]");
    params.minRoutes = static_cast<std::uint64_t>(routes.x);
    // INT32_MAX is the fallback for the upper end and means no limit, so it is widened to
    // UINT64_MAX; route counts may exceed 32 bits.
    params.maxRoutes = routes.y == INT32_MAX ? UINT64_MAX : static_cast<std::uint64_t>(routes.y);
    params.statics = RecipeInt(entry, where, "static", 0, 0, 100);
    params.spare = RecipeInt(entry, where, "spare", 0, 0, 100);
    params.shuffle = RecipeInt(entry, where, "shuffle", params.shuffle, 1, 1000);
    const glm::ivec2 moves = RecipePair(entry, where, "moves", {params.minMoves, params.maxMoves});
    params.minMoves = moves.x;
    params.maxMoves = moves.y;
    params.bound = bound;
    return params;
}

void Report(const std::string& file, const GeneratedLevel& generated, std::ostream& out)
{
    const Level& level = generated.level;
    out << file << "  " << level.size.x << "x" << level.size.y << "  gold "
        << CountExtra(level, ExtraProperty::Gold) << "  mines " << CountExtra(level, ExtraProperty::Mine)
        << "  moves " << generated.solution.swipes.size() << "  routes " << Pathfinder::RouteCountText(generated.routes) << "  attempt "
        << generated.attempt << "  states " << generated.solution.states << "\n";
}

// Level files are written as the loop goes, but the database only after the last of them. An entry
// that fails therefore leaves the earlier level files on disk and the database as it was.
int FromRecipe(const fs::path& recipeFile, Streams io)
{
    std::ifstream in(recipeFile, std::ios::binary);
    // Parsing with exceptions off gives a discarded value for bad syntax, so an unreadable file
    // and a malformed one end in the same message below.
    const Json recipe = Json::parse(in, nullptr, false);
    if (!in.is_open() || recipe.is_discarded() || !recipe.is_object() || !recipe.contains("levels") ||
        !recipe["levels"].is_array())
    {
        io.err << recipeFile.string() << ": expected a JSON object with a list \"levels\"\n";
        return EXIT_BAD_FILE;
    }
    SeedPathFinder();
    try
    {
        const auto bound = static_cast<std::size_t>(
            RecipeInt(recipe, "recipe", "bound", static_cast<int>(DEFAULT_STATE_BOUND), 1, 100000000));
        // Resolves a name against the recipe's folder. A missing "file" arrives here as a JSON
        // null, fails the string test and is reported like a name that EntryPath turns down.
        auto inside = [&](const Json& name, const std::string& where)
        {
            auto path = name.is_string() ? LevelsDatabase::EntryPath(recipeFile, name.get<std::string>())
                                         : std::nullopt;
            if (!path) throw RecipeError(where + ": expected a file name inside the recipe's folder");
            return *path;
        };
        const fs::path database = inside(recipe.value("database", Json("levels.json")), "database");
        Json list = Json::array();
        const Json& levels = recipe["levels"];
        std::map<std::string, std::size_t> boards; // mirror-free board to its entry
        for (std::size_t i = 0; i < levels.size(); ++i)
        {
            const std::string where = "levels[" + std::to_string(i) + "]";
            if (!levels[i].is_object()) throw RecipeError(where + ": expected an object");
            const fs::path file = inside(levels[i].value("file", Json()), where + ".file");
            const GeneratedLevel generated = GenerateLevel(RecipeParams(levels[i], where, bound));
            // emplace keeps the entry already there, so twin->second is the index of the first
            // level with this board. The test comes before the write, so a repeated board leaves
            // no file of its own.
            const auto [twin, fresh] = boards.emplace(MirroredBoardKey(generated.level), i);
            if (!fresh)
                throw GeneratorError(where + ": the same board as levels[" + std::to_string(twin->second) +
                                     "], or its mirror image; change its seed");
            LevelFile::Write(generated.level, file);
            // Names are stored relative to the database's folder, not the recipe's, and with
            // forward slashes on any platform. With the database in sets/levels.json, a level in
            // sets/a/1.json is listed as a/1.json.
            list.push_back(file.lexically_relative(database.parent_path()).generic_string());
            Report(list.back().get<std::string>(), generated, io.out);
        }
        std::ofstream(database, std::ios::binary | std::ios::trunc) << list.dump(2) << "\n";
        io.out << "wrote " << levels.size() << " levels and " << database.string() << "\n";
        return EXIT_PASS;
    }
    catch (const RecipeError& error)
    {
        io.err << recipeFile.string() << ": " << error.what() << "\n";
        return EXIT_BAD_FILE;
    }
    catch (const GeneratorError& error)
    {
        io.err << recipeFile.string() << ": " << error.what() << "\n";
        return EXIT_FAIL;
    }
    catch (const LevelFileError& error)
    {
        io.err << error.what() << "\n";
        return EXIT_FAIL;
    }
}

} // namespace

int Generate(const std::vector<std::string>& args, Streams io)
{
    const Options options(args,
                          {"--recipe", "--seed", "--size", "--gold", "--static", "--spare", "--shuffle",
                           "--moves", "--bound", "--out", "--tunnel", "--loops", "--forks", "--routes"},
                          {"--mines"});
    if (!options.Words().empty()) throw UsageError("unexpected " + options.Words()[0]);
    // A recipe takes over completely: the other options given beside it are accepted but not read.
    if (options.Has("--recipe")) return FromRecipe(options.Text("--recipe", ""), io);
    if (!options.Has("--seed") || !options.Has("--size") || !options.Has("--out"))
        throw UsageError("--seed, --size and --out are needed");

    GeneratorParams params;
    params.seed = static_cast<std::uint64_t>(options.Number("--seed", 0, 0, INT64_MAX));
    params.size = ParsePair(options.Text("--size", ""), 'x', "--size");
    params.gold = static_cast<int>(options.Number("--gold", 0, 0, 10));
    // As in a recipe, --tunnel implies --mines. With --mines alone the kind of tunnel stays at the
    // default of GeneratorParams.
    params.mines = options.Has("--mines") || options.Has("--tunnel");
    if (options.Has("--tunnel")) params.tunnel = TunnelNamed(options.Text("--tunnel", ""), "--tunnel");
    params.loops = static_cast<int>(options.Number("--loops", 0, 0, 20));
    params.forks = static_cast<int>(options.Number("--forks", 0, 0, 20));
    params.statics = static_cast<int>(options.Number("--static", 0, 0, 100));
    params.spare = static_cast<int>(options.Number("--spare", 0, 0, 100));
    params.shuffle = static_cast<int>(options.Number("--shuffle", params.shuffle, 1, 1000));
    params.bound = static_cast<std::size_t>(options.Number("--bound", DEFAULT_STATE_BOUND, 1, 100000000));
    if (options.Has("--routes"))
    {
        // "--routes 4" gives {4, 4}, exactly four routes, and "--routes 2-9" gives from two to
        // nine. Without the option the limits stay as GeneratorParams has them.
        const glm::ivec2 routes = ParsePair(options.Text("--routes", ""), '-', "--routes");
        if (routes.x < 0 || routes.y < routes.x) throw UsageError("--routes expects LEAST-MOST");
        params.minRoutes = static_cast<std::uint64_t>(routes.x);
        params.maxRoutes = static_cast<std::uint64_t>(routes.y);
    }
    if (options.Has("--moves"))
    {
        const glm::ivec2 moves = ParsePair(options.Text("--moves", ""), '-', "--moves");
        params.minMoves = moves.x;
        params.maxMoves = moves.y;
    }

    SeedPathFinder();
    try
    {
        // The output file is written only after GenerateLevel has returned, so a seed that yields
        // nothing leaves an existing file alone.
        const GeneratedLevel generated = GenerateLevel(params);
        LevelFile::Write(generated.level, options.Text("--out", ""));
        Report(options.Text("--out", ""), generated, io.out);
        return EXIT_PASS;
    }
    catch (const GeneratorError& error)
    {
        io.err << error.what() << "\n";
        return EXIT_FAIL;
    }
    catch (const LevelFileError& error)
    {
        io.err << error.what() << "\n";
        return EXIT_BAD_FILE;
    }
}

} // namespace LevelTool

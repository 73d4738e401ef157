#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelFile.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelsDatabase.h"
#include "Tools/level-tool/Commands.h"
#include "Tools/level-tool/LevelGenerator.h"

#include <nlohmann/json.hpp>

#include <fstream>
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

int RecipeInt(const Json& entry, const std::string& where, const char* key, int fallback, int min, int max)
{
    if (!entry.contains(key)) return fallback;
    const Json& value = entry[key];
    if (!value.is_number_integer() || value.get<std::int64_t>() < min || value.get<std::int64_t>() > max)
        throw RecipeError(where + "." + key + ": expected a whole number from " + std::to_string(min) +
                          " to " + std::to_string(max));
    return value.get<int>();
}

glm::ivec2 RecipePair(const Json& entry, const std::string& where, const char* key, glm::ivec2 fallback)
{
    if (!entry.contains(key)) return fallback;
    const Json& value = entry[key];
    if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() ||
        !value[1].is_number_integer())
        throw RecipeError(where + "." + key + ": expected [a, b]");
    return {value[0].get<int>(), value[1].get<int>()};
}

GeneratorParams RecipeParams(const Json& entry, const std::string& where, std::size_t bound)
{
    GeneratorParams params;
    if (!entry.contains("seed")) throw RecipeError(where + ".seed: missing");
    params.seed = static_cast<std::uint64_t>(RecipeInt(entry, where, "seed", 0, 0, INT32_MAX));
    params.size = RecipePair(entry, where, "size", params.size);
    params.gold = RecipeInt(entry, where, "gold", 0, 0, 10);
    if (entry.contains("mines") && !entry["mines"].is_boolean())
        throw RecipeError(where + ".mines: expected true or false");
    params.mines = entry.value("mines", false);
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
        << "  moves " << generated.solution.swipes.size() << "  attempt " << generated.attempt << "  states "
        << generated.solution.states << "\n";
}

int FromRecipe(const fs::path& recipeFile, Streams io)
{
    std::ifstream in(recipeFile, std::ios::binary);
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
        for (std::size_t i = 0; i < levels.size(); ++i)
        {
            const std::string where = "levels[" + std::to_string(i) + "]";
            if (!levels[i].is_object()) throw RecipeError(where + ": expected an object");
            const fs::path file = inside(levels[i].value("file", Json()), where + ".file");
            const GeneratedLevel generated = GenerateLevel(RecipeParams(levels[i], where, bound));
            LevelFile::Write(generated.level, file);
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
                           "--moves", "--bound", "--out"},
                          {"--mines"});
    if (!options.Words().empty()) throw UsageError("unexpected " + options.Words()[0]);
    if (options.Has("--recipe")) return FromRecipe(options.Text("--recipe", ""), io);
    if (!options.Has("--seed") || !options.Has("--size") || !options.Has("--out"))
        throw UsageError("--seed, --size and --out are needed");

    GeneratorParams params;
    params.seed = static_cast<std::uint64_t>(options.Number("--seed", 0, 0, INT64_MAX));
    params.size = ParsePair(options.Text("--size", ""), 'x', "--size");
    params.gold = static_cast<int>(options.Number("--gold", 0, 0, 10));
    params.mines = options.Has("--mines");
    params.statics = static_cast<int>(options.Number("--static", 0, 0, 100));
    params.spare = static_cast<int>(options.Number("--spare", 0, 0, 100));
    params.shuffle = static_cast<int>(options.Number("--shuffle", params.shuffle, 1, 1000));
    params.bound = static_cast<std::size_t>(options.Number("--bound", DEFAULT_STATE_BOUND, 1, 100000000));
    if (options.Has("--moves"))
    {
        const glm::ivec2 moves = ParsePair(options.Text("--moves", ""), '-', "--moves");
        params.minMoves = moves.x;
        params.maxMoves = moves.y;
    }

    SeedPathFinder();
    try
    {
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

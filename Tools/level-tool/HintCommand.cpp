/*
 * Works out the next swipe for a level after the swipes already played, and how many swipes are
 * left. Options and swipe letters are checked before the level file is read, so a mistake in them
 * throws UsageError whatever the file holds. The path finder is seeded before the solver runs.
 */
#include "Project Data/Game/Scripts/GamePlay/PathFinding/HintSolver.h"
#include "Tools/level-tool/Commands.h"

namespace LevelTool
{

using namespace Pomora::Orevane;

namespace
{

// "R L U D" or "RLUD": the swipes made from the shuffled start.
std::vector<glm::ivec2> ParseSwipes(const std::string& text)
{
    std::vector<glm::ivec2> swipes;
    for (char letter : text)
    {
        if (letter == ' ' || letter == ',') continue;
        const std::string letters = "RLUD";
        const std::size_t k = letters.find(letter);
        if (k == std::string::npos) throw UsageError("--after takes the letters R L U D");
        // Entries stand in the same order as the letters above: U is found at index 2 and gives
        // (0, 1).
        const glm::ivec2 directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        swipes.push_back(directions[k]);
    }
    return swipes;
}

} // namespace

// The next swipe of a hint and the swipes left, as the game's hint button finds them.
int Hint(const std::vector<std::string>& args, Streams io)
{
    const Options options(args, {"--bound", "--after"}, {});
    const auto bound =
        static_cast<std::size_t>(options.Number("--bound", HintSolver::STATE_BOUND, 1, 100000000));
    const std::vector<glm::ivec2> played = ParseSwipes(options.Text("--after", ""));
    Level level;
    if (!ReadLevel(options.File(), io, level)) return EXIT_BAD_FILE;

    SeedPathFinder();
    HintSolver::Hint hint;
    try
    {
        // An invalid_argument from here ends in EXIT_FAIL; uncaught, it would reach Run and become
        // EXIT_INTERNAL.
        hint = HintSolver::Solve(level, played, bound);
    }
    catch (const std::invalid_argument& error)
    {
        io.err << "level-tool hint: " << error.what() << "\n";
        return EXIT_FAIL;
    }
    if (!hint.found)
    {
        io.out << "no solution found\n";
        return EXIT_FAIL;
    }
    // Must come before front() below, which is undefined on an empty vector.
    if (hint.swipes.empty())
    {
        io.out << "solved already\n";
        return EXIT_PASS;
    }
    io.out << "next " << SwipeLetter(hint.swipes.front()) << "\n";
    io.out << (hint.exact ? "fewest " : "swipes ") << hint.swipes.size()
           << (hint.exact ? "" : " (upper bound: the search passed its bound)") << "\n";
    io.out << SwipesText(hint.swipes) << "\n";
    return EXIT_PASS;
}

} // namespace LevelTool

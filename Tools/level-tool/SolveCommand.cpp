/*
 * Searches for the swipes that solve a level and prints how many there are and which. The state
 * bound decides how much the answer proves: below it, finding nothing means that nothing exists.
 */
#include "Project Data/Game/Scripts/GamePlay/PathFinding/MoveSolver.h"
#include "Tools/level-tool/Commands.h"

namespace LevelTool
{

using namespace Pomora::Orevane;

int Solve(const std::vector<std::string>& args, Streams io)
{
    const Options options(args, {"--bound"}, {});
    const auto bound = static_cast<std::size_t>(options.Number("--bound", DEFAULT_STATE_BOUND, 1, 100000000));
    Level level;
    if (!ReadLevel(options.File(), io, level)) return EXIT_BAD_FILE;

    SeedPathFinder();
    const MoveSolver::Solution solution = MoveSolver::Solve(level, bound);
    // Printed even when a solution was found.
    if (solution.states >= bound)
        io.out << "state bound " << bound << " reached after " << solution.states << " states\n";
    if (!solution.found)
    {
        io.out << (solution.states < bound ? "unsolvable: every reachable arrangement was searched\n"
                                           : "no solution found\n");
        return EXIT_FAIL;
    }
    // Without proof that no shorter solution exists, the count is only a ceiling.
    io.out << "moves " << solution.swipes.size() << (solution.exact ? "" : " (upper bound)") << "\n";
    io.out << SwipesText(solution.swipes) << "\n";
    return EXIT_PASS;
}

} // namespace LevelTool

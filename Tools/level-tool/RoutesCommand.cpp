/*
 * Prints the candidate routes of a level as it stands, with no swipe made. The level is read,
 * moved into a board and searched, and the candidates are then fetched from PathFinder and written
 * one to a line, each followed by its two parts when the split is asked for. An unsolved board is
 * an answer too, so it exits as a pass.
 */
#include "Project Data/Game/Scripts/GamePlay/PathFinding/CellRecords.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/PathFinder.h"
#include "Tools/level-tool/Commands.h"

namespace LevelTool
{

using namespace Pomora::Orevane;

int Routes(const std::vector<std::string>& args, Streams io)
{
    const Options options(args, {}, {"--split"});
    Level level;
    if (!ReadLevel(options.File(), io, level)) return EXIT_BAD_FILE;

    SeedPathFinder();
    // The level is moved from here, so board.level is the one to use below.
    RecordBoard board(std::move(level));
    Pathfinder::Path route;
    // Step by step, so the candidates come in the order of the search.
    if (!PathFinder::EnumerateRoutes(board.level, board.field, route))
    {
        io.out << "unsolved\n";
        return EXIT_PASS;
    }
    const std::vector<Pathfinder::Path> candidates = PathFinder::Candidates();
    io.out << "solved " << candidates.size() << "\n";
    for (const Pathfinder::Path& candidate : candidates)
    {
        io.out << PositionsText(candidate.PathToPositions()) << "\n";
        if (options.Has("--split"))
        {
            auto [before, after] = PathFinder::PathWithMineToPositions(candidate);
            io.out << "before:" << (before.empty() ? "" : " ") << PositionsText(before) << "\n";
            io.out << "after:" << (after.empty() ? "" : " ") << PositionsText(after) << "\n";
        }
    }
    return EXIT_PASS;
}

} // namespace LevelTool

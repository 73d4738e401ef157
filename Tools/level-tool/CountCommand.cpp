#include "Project Data/Game/Scripts/GamePlay/PathFinding/CellRecords.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/PathFinder.h"
#include "Tools/level-tool/Commands.h"

namespace LevelTool
{

using namespace Pomora::Orevane;

// How open the board is as it stands: the number of routes the completion check picks from.
int Count(const std::vector<std::string>& args, Streams io)
{
    const Options options(args, {}, {});
    Level level;
    if (!ReadLevel(options.File(), io, level)) return EXIT_BAD_FILE;

    SeedPathFinder();
    RecordBoard board(std::move(level));
    Pathfinder::Path route;
    PathFinder::IsLevelCompleted(board.level, board.field, route);
    io.out << Pathfinder::RouteCountText(PathFinder::CandidateCount()) << "\n";
    return EXIT_PASS;
}

} // namespace LevelTool

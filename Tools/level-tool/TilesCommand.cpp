#include "Project Data/Game/Scripts/GamePlay/LevelSystem/RailsTiling.h"
#include "Tools/level-tool/Commands.h"

namespace LevelTool
{

using namespace Pomora::Orevane;

// The track the board shows at the start of play: the same tiling the game runs.
int Tiles(const std::vector<std::string>& args, Streams io)
{
    const Options options(args, {}, {});
    Level level;
    if (!ReadLevel(options.File(), io, level)) return EXIT_BAD_FILE;
    for (const PlacedRailsTile& placed : TileLevel(level))
        io.out << CoordText(placed.index) << " " << RailsName(placed.tile.shape) << " " << placed.tile.angle
               << "\n";
    return EXIT_PASS;
}

} // namespace LevelTool

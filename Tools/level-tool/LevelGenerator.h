#pragma once

#include "Project Data/Game/Scripts/GamePlay/LevelSystem/Level.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/MoveSolver.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/RouteCount.h"

#include <cstdint>
#include <stdexcept>

namespace LevelTool
{

// What the tunnel does for the route.
enum class Tunnel
{
    Through,  // the only way: the track from the start ends at one mouth, the finish's begins at the other
    Shortcut, // both mouths on the route: through the tunnel skips a stretch with no gold bar
    Trap,     // both mouths on the route, but the stretch the tunnel skips holds a gold bar
};

struct GeneratorParams
{
    std::uint64_t seed = 1;
    glm::ivec2 size{4, 4};
    int gold = 0;
    bool mines = false;
    Tunnel tunnel = Tunnel::Through;
    int loops = 0;    // second tracks between two cells of the route
    int forks = 0;    // dead-end branches off the route
    int statics = 0;  // static tiles off the route
    int spare = 0;    // rail tiles off the route
    int shuffle = 4;  // legal moves made from the solved arrangement
    int minMoves = 1; // fewest swipes the level must need
    int maxMoves = 1000;
    std::size_t bound = 0; // states the move search may visit per attempt
    // Candidate routes the solved board must offer, counted on the board the fewest swipes
    // leave; 0 to any by default.
    std::uint64_t minRoutes = 0;
    std::uint64_t maxRoutes = UINT64_MAX;
    int firstAttempt = 1; // attempts before it are made but not taken
};

struct GeneratedLevel
{
    Pomora::Orevane::Level level;
    Pomora::Orevane::MoveSolver::Solution solution;
    Pathfinder::RouteCount routes = 0;
    int attempt = 0;
};

class GeneratorError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Designs a solved arrangement (a rail route from the start on the bottom row to the finish
// on the top row through every gold bar, with the tunnel when there are mines, and any loops
// and forks asked for), shuffles it by legal moves and keeps the first attempt that is
// unsolved and whose fewest swipes and routes lie in the asked ranges. Attempts follow from
// the seed alone.
GeneratedLevel GenerateLevel(const GeneratorParams& params);

// The candidate routes of the board the swipes leave.
Pathfinder::RouteCount RoutesAfter(const Pomora::Orevane::Level& level, const std::vector<glm::ivec2>& swipes);

} // namespace LevelTool

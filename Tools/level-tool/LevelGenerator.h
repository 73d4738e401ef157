#pragma once

#include "Project Data/Game/Scripts/GamePlay/LevelSystem/Level.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/MoveSolver.h"

#include <cstdint>
#include <stdexcept>

namespace LevelTool
{

struct GeneratorParams
{
    std::uint64_t seed = 1;
    glm::ivec2 size{4, 4};
    int gold = 0;
    bool mines = false;
    int statics = 0;  // static tiles off the route
    int spare = 0;    // rail tiles off the route
    int shuffle = 4;  // legal moves made from the solved arrangement
    int minMoves = 1; // fewest swipes the level must need
    int maxMoves = 1000;
    std::size_t bound = 0; // states the move search may visit per attempt
};

struct GeneratedLevel
{
    Pomora::Orevane::Level level;
    Pomora::Orevane::MoveSolver::Solution solution;
    int attempt = 0;
};

class GeneratorError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Designs a solved arrangement (a rail route from the start on the bottom row to the finish
// on the top row through every gold bar, through the tunnel when there are mines), shuffles
// it by legal moves and keeps the first attempt that is unsolved and whose fewest swipes lie
// in the asked range. Attempts follow from the seed alone.
GeneratedLevel GenerateLevel(const GeneratorParams& params);

} // namespace LevelTool

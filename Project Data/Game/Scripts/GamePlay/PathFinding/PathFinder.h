#pragma once

#include "Project Data/Game/Scripts/GamePlay/LevelSystem/Level.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/Path.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/PathDirection.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/PlayingField.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/RouteCount.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Pathfinder
{
class ComplexPath;
class PathNode;
class StationaryPoint;
} // namespace Pathfinder

namespace Pomora::Orevane
{

// Decides whether a board is solved and picks the cart's route. All state is process-wide
// and replaced by every check; one check at a time, on one thread.
class PathFinder
{
public:
    // Uniform integer in [0, count); the game hands in the engine's seedable source. Counts
    // of routes run far past 2^31.
    using RandomSource = std::function<Pathfinder::RouteCount(Pathfinder::RouteCount count)>;
    using LogSink = std::function<void(const std::string& line)>;

    static void SetRandomSource(RandomSource source);
    static void SetLogSink(LogSink sink);
    // A uniform source of its own, for tools and checks outside the game.
    static RandomSource SeededRandomSource(std::uint64_t seed);

    // On true, completePath runs from the finish to the start; on false it is empty. The
    // candidate routes are counted on a frontier diagram and one is picked with one draw.
    static bool IsLevelCompleted(const Level& level, const PlayingField& playground,
                                 Pathfinder::Path& completePath);
    // The same answer and the same candidates, found by listing every route step by step: the
    // work grows exponentially with the junctions and gold bars. For tools and tests.
    static bool EnumerateRoutes(const Level& level, const PlayingField& playground,
                                Pathfinder::Path& completePath);
    // Both read the cells through the playing field of the last check.
    static bool HasMines(const Pathfinder::Path& path);
    // Positions in travel order, split after the first mine entrance the cart meets:
    // (start .. entrance, next node .. finish).
    static std::pair<std::vector<glm::vec3>, std::vector<glm::vec3>>
    PathWithMineToPositions(const Pathfinder::Path& path);

    static Pathfinder::PathDirection GetOppositeDirection(Pathfinder::PathDirection direction);
    static glm::ivec2 GetDirectionShift(Pathfinder::PathDirection direction);

    // The routes the last check that answered true picked from, in the order of the draw
    // (step by step: in the order of the search); empty after any other answer. It lists every
    // one, so it is for boards with few routes.
    static std::vector<Pathfinder::Path> Candidates();
    // How many there are, without listing them.
    static Pathfinder::RouteCount CandidateCount();

private:
    static glm::ivec2 GetNeighbourCoords(glm::ivec2 coords, Pathfinder::PathDirection direction);
    static bool ValidateCoords(glm::ivec2 coords);
    static Pathfinder::PathDirection FromToDirection(const Pathfinder::PathNode& node1,
                                                     const Pathfinder::PathNode& node2);
    static bool ValidateDirection(const Pathfinder::Path& path, const Pathfinder::PathNode& node,
                                  Pathfinder::PathDirection direction, Pathfinder::PathNode*& neighbourNode);
    static bool Prepare(const Level& level, const PlayingField& playground, Pathfinder::Path& completePath);
    static bool Enumerate(Pathfinder::Path& completePath);
    static Pathfinder::Path RouteThrough(const std::vector<glm::ivec2>& cells);
    static void CreateMatrix();
    static void Search(const Pathfinder::StationaryPoint& target);
    static void ProcessingNode(Pathfinder::Path& path, Pathfinder::PathNode& currentNode,
                               Pathfinder::PathNode* prevNode);
    static void Branch(int& branches, Pathfinder::Path& path, const Pathfinder::Path& snapshot,
                       Pathfinder::PathNode& next, Pathfinder::PathNode& currentNode);
    static void RemovePath(Pathfinder::Path& path);
    static void SortPaths();
    static void ProcessPaths(Pathfinder::ComplexPath& complexPath);
    static Pathfinder::ComplexPath& GrowChain(int n, Pathfinder::ComplexPath& complexPath,
                                              const Pathfinder::ComplexPath& snapshot);
    static Pathfinder::Path Handed(Pathfinder::Path path);
    static Pathfinder::RouteCount Pick(Pathfinder::RouteCount count);
};

} // namespace Pomora::Orevane

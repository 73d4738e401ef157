#pragma once

// The path finder's process-wide state, shared by its two source files only.

#include "Project Data/Game/Scripts/GamePlay/PathFinding/PathArena.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/PathFinder.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/PathMatrix.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/RouteCounter.h"

#include <memory>
#include <vector>

namespace Pomora::Orevane
{

// Everything one check builds. A new check replaces the whole of it, so nothing of an older
// check is ever compared with the new one.
struct PathFinderCheck
{
    explicit PathFinderCheck(const Level& level) : pathMatrix(level, false) {}

    std::shared_ptr<Pathfinder::PathArena> arena = std::make_shared<Pathfinder::PathArena>();
    PathMatrix<Pathfinder::PathNode> pathMatrix;
    std::vector<const Pathfinder::StationaryPoint*> stationaryPoints;
    const Pathfinder::StationaryPoint* target = nullptr;
    const Pathfinder::StationaryPoint* finish = nullptr;
    const Pathfinder::StationaryPoint* start = nullptr;
    std::vector<Pathfinder::Path*> paths;
    std::vector<Pathfinder::Path*> finishPaths;
    std::vector<Pathfinder::Path*> startPaths;
    std::vector<Pathfinder::Path*> goldPaths;
    std::vector<Pathfinder::ComplexPath*> complexPaths;
    std::vector<glm::ivec2> mineCoords;
};

struct PathFinderState
{
    enum class Picked
    {
        Nothing,
        FromPaths,
        FromChains,
        FromDiagram,
    };

    const Level* level = nullptr;
    const PlayingField* playground = nullptr;
    std::unique_ptr<PathFinderCheck> check;
    RouteCounter counter; // kept from check to check, so its buffers are reused
    Picked picked = Picked::Nothing;
    PathFinder::RandomSource random;
    PathFinder::LogSink log;

    static PathFinderState& Get();
};

// Thrown when the search stands on a mine entrance that has no partner; the check is
// abandoned.
struct LoneMineEntrance
{
    glm::ivec2 coords;
};

} // namespace Pomora::Orevane

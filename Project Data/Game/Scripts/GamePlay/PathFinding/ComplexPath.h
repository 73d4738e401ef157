#pragma once

#include "Project Data/Game/Scripts/GamePlay/PathFinding/Path.h"

#include <cstdint>
#include <vector>

namespace Pathfinder
{

class StationaryPoint;

// A chain of paths from the finish through gold bars towards the start. Every chain, clones
// included, takes a fresh identifier; member paths are shared, never copied.
class ComplexPath
{
public:
    ComplexPath();
    explicit ComplexPath(Path& initialPath);
    ComplexPath(const ComplexPath&) = delete;
    ComplexPath& operator=(const ComplexPath&) = delete;
    ComplexPath(ComplexPath&&) = default;
    ComplexPath& operator=(ComplexPath&&) = default;

    std::int32_t Id() const { return id; }
    int Count() const { return static_cast<int>(paths.size()); }
    PathNode& First() const;
    PathNode& Last() const;

    // True when the path starts at the chain's very last node and shares no other node with it.
    bool ValidateNextPath(const Path& path) const;
    void AddPath(Path& path) { paths.push_back(&path); }
    // True when the point (by identity) is an end of the chain or of one of its paths.
    bool ContainsStationaryPoint(const StationaryPoint& point) const;
    ComplexPath Clone() const;
    // The whole chain as one path, each joint listed once.
    Path MakeCompletePath() const;

private:
    static std::int32_t COUNTER;

    std::int32_t id;
    std::vector<Path*> paths;
};

} // namespace Pathfinder

#pragma once

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace Pomora::Orevane
{
class PathFinder;
}

namespace Pathfinder
{

class PathNode;

// An ordered walk over nodes; the first node is where the walk began. A route handed out by
// the path finder also keeps alive everything its check made, so its nodes stay valid after
// later checks.
class Path
{
public:
    int Count() const { return static_cast<int>(pathNodes.size()); }
    PathNode& operator[](int i) const;
    PathNode& First() const;
    PathNode& Last() const;

    void AddNode(PathNode& node) { pathNodes.push_back(&node); }
    bool ContainsNode(const PathNode& node) const;
    Path Clone() const;

    // World positions (x, 0, z), first node first or last node first.
    std::vector<glm::vec3> PathToPositions() const;
    std::vector<glm::vec3> ReversePathToPositions() const;

private:
    friend class Pomora::Orevane::PathFinder;

    std::vector<PathNode*> pathNodes;
    std::shared_ptr<const void> owner;
};

} // namespace Pathfinder

#pragma once

#include "Project Data/Game/Scripts/GamePlay/LevelSystem/Level.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/HelperThread.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/PlayingField.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/RouteCount.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/RouteDiagram.h"

#include <glm/vec2.hpp>

#include <array>
#include <vector>

namespace Pomora::Orevane
{

// The candidate routes of a board: every simple route from the finish through every gold bar
// to the start, stepping onto rail cells and through the tunnel. A route through the tunnel
// from entrance a to entrance b is a path from the finish to a beside a path from b to the
// start, so three diagrams hold them all: no tunnel, and the tunnel either way.
class RouteCounter
{
public:
    // False for content the level loader refuses (one or three mine entrances, a gold bar on
    // an entrance, the start on the finish or off the board, a size unlike the field's) and
    // for rails too wide to sweep; the step-by-step search answers those its own way.
    static bool Handles(const Level& level, const PlayingField& playground);

    void Count(const Level& level, const PlayingField& playground);
    Pathfinder::RouteCount Total() const;
    // The cells of route number index (0 <= index < Total()), finish first.
    std::vector<glm::ivec2> Route(Pathfinder::RouteCount index);

private:
    struct Way
    {
        RouteDiagram diagram;
        std::vector<RouteDiagram::Cell> cells; // its roles, kept from check to check
        bool counted = false;
        bool tunnel = false; // the finish's path ends at a mouth, the start's path leaves the other
    };

    // The diagrams of the routes through the tunnel between the mines.
    void CountThroughTunnel(const std::vector<RouteDiagram::Cell>& rails,
                            const std::array<glm::ivec2, 2>& mines);
    // Whether the start and every gold bar can be reached from the finish, stepping onto rail
    // cells and through the tunnel: most boards in play fail that, and no route is where it
    // fails, so the diagrams are not built for them.
    bool Reached(const std::vector<RouteDiagram::Cell>& rails, const std::vector<glm::ivec2>& mines);
    // Rail joins less rail cells, plus one: the independent loops of the rails when they are
    // all one piece (a few fewer otherwise), which the routes and the diagrams grow with.
    int Loops(const std::vector<RouteDiagram::Cell>& rails) const;
    // The path of the joins that begins at from, up to its other end.
    std::vector<glm::ivec2> Walk(glm::ivec2 from, const std::vector<std::uint8_t>& joins) const;
    int Index(glm::ivec2 c) const { return c.x * lengthZ + c.y; }

    std::array<Way, 3> ways;            // without the tunnel, through it (both ways, or one way each)
    std::array<glm::ivec2, 2> mouths{}; // the mine entrances
    // Counts the routes beside the tunnel while those through it are counted; it stops before
    // the diagrams go.
    HelperThread helper;
    bool walkHelped = false; // a route is walked back with the helper's help
    std::vector<bool> seen; // by Reached, kept from check to check
    std::vector<glm::ivec2> next;
    int lengthX = 0;
    int lengthZ = 0;
    glm::ivec2 start{0, 0};
    glm::ivec2 finish{0, 0};
};

} // namespace Pomora::Orevane

#pragma once

#include "Project Data/Game/Scripts/GamePlay/PathFinding/RouteCount.h"

#include <cstdint>
#include <vector>

namespace Pomora::Orevane
{

// Every way to join one or two pairs of terminal cells of a grid by vertex-disjoint paths
// through usable cells, passing every required cell, as a diagram built in one sweep over the
// cells: each level of the diagram is one cell, each node the state of the sweep's frontier
// (which edges cross it and which of them belong together). It counts the ways exactly and
// hands out the way with a given number, so one uniform draw picks one uniformly.
class RouteDiagram
{
public:
    enum class Role : std::uint8_t
    {
        Unusable, // never on a path
        Optional, // on a path or not
        Required, // passed by a path
        Terminal, // an end of the path of its pair
    };

    struct Cell
    {
        Role role = Role::Unusable;
        std::uint8_t pair = 0; // 1 or 2, for terminals
    };

    // Bits of a cell's joins: joined to the cell at x + 1, at z + 1.
    static constexpr std::uint8_t JOIN_X = 1;
    static constexpr std::uint8_t JOIN_Z = 2;
    // The frontier is kept in 64 bits: the usable cells must fit in a strip this wide.
    static constexpr int MAX_WIDTH = 15;

    // cells[x * lengthZ + z]; each pair has exactly two terminal cells, and a path joins the
    // two of its pair, or with crossing a terminal of pair 1 to one of pair 2. Throws
    // length_error when the usable cells span more than MAX_WIDTH both ways,
    // RouteCountOverflow when the count does not fit.
    void Build(int lengthX, int lengthZ, const std::vector<Cell>& cells, bool crossing = false);
    Pathfinder::RouteCount Count() const { return total; }
    // The joins of way number index (0 <= index < Count()), one entry per cell as above.
    void Joins(Pathfinder::RouteCount index, std::vector<std::uint8_t>& joins) const;

    // Whether the usable cells fit the frontier.
    static bool Fits(int lengthX, int lengthZ, const std::vector<Cell>& cells);

private:
    struct SweepCell
    {
        int cell; // index into the board's cells
        int column;
        Cell kind;
        bool canRight;          // the next cell of the row is usable
        bool canDown;           // the cell of the next row is usable
        std::uint8_t rightJoin; // the join bit of the right edge, on this cell
        std::uint8_t downJoin;  // the join bit of the down edge, on this cell
    };

    struct Child
    {
        std::uint64_t key;
        std::uint8_t edges; // RIGHT, DOWN
    };

    void Sweep(int lengthX, int lengthZ, const std::vector<Cell>& cells);
    int Expand(std::uint64_t key, const SweepCell& cell, Child out[2]) const;
    // The next layer's states are found again through a hash table of their keys.
    void PrepareTable(std::size_t most);
    std::int32_t Insert(std::uint64_t key);

    bool crossPairs = false;
    int boardCells = 0;
    int width = 0; // plugs 0 .. width - 1 run down the columns; plug width runs along the row
    std::vector<SweepCell> sweep;
    std::vector<std::uint32_t> layerBegin;
    std::vector<std::int32_t> children; // two per node, -1 for none
    std::vector<std::uint8_t> edges;    // the edges each child takes
    std::vector<Pathfinder::RouteCount> counts;
    std::vector<std::uint64_t> current;
    std::vector<std::uint64_t> next;
    struct Slot
    {
        std::uint64_t key;
        std::int32_t index;
    };
    std::vector<Slot> slots;
    std::size_t slotMask = 0;
    int slotShift = 64;
    std::vector<std::uint32_t> usedSlots;
    Pathfinder::RouteCount total = 0;
};

} // namespace Pomora::Orevane

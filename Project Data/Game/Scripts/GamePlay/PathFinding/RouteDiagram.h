#pragma once

#include "Project Data/Game/Scripts/GamePlay/PathFinding/RouteCount.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/RouteSweep.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace Pomora::Orevane
{

// Every way to join one or two pairs of terminal cells of a grid by vertex-disjoint paths
// through usable cells, passing every required cell. The cells are swept from both ends of
// the board towards the middle row, and the two frontiers that meet there are paired: a
// terminal's path rides a frontier from the terminal on, so two half sweeps carry far fewer
// states than one whole sweep. The ways are numbered pair by pair, so one uniform draw picks
// one uniformly.
class RouteDiagram
{
public:
    using Role = RouteSweep::Role;
    using Cell = RouteSweep::Cell;

    // Bits of a cell's joins: joined to the cell at x + 1, at z + 1.
    static constexpr std::uint8_t JOIN_X = 1;
    static constexpr std::uint8_t JOIN_Z = 2;
    // The usable cells must fit in a strip this wide.
    static constexpr int MAX_WIDTH = RouteSweep::MAX_WIDTH;

    // Smaller stretches hold less and sweep again more.
    explicit RouteDiagram(std::size_t stretchStates = RouteSweep::STRETCH_STATES)
        : halves{RouteSweep(stretchStates), RouteSweep(stretchStates)}, shadow(stretchStates)
    {
    }

    // cells[x * lengthZ + z]; each pair has exactly two terminal cells, and a path joins the
    // two of its pair, or with crossing a terminal of pair 1 to one of pair 2. Throws
    // length_error when the usable cells span more than MAX_WIDTH both ways,
    // RouteCountOverflow when the count does not fit.
    void Build(int lengthX, int lengthZ, const std::vector<Cell>& cells, bool crossing = false);
    Pathfinder::RouteCount Count() const { return total; }
    // The joins of way number index (0 <= index < Count()), one entry per cell as above. A
    // helper, when given, sweeps stretches again beside the caller, which takes the memory of
    // a second stretch while it does.
    void Joins(Pathfinder::RouteCount index, std::vector<std::uint8_t>& joins, HelperThread* helper = nullptr);

    // Whether the usable cells fit the frontier.
    static bool Fits(int lengthX, int lengthZ, const std::vector<Cell>& cells);

private:
    // How one half's paths leave through the middle row: by column, to the column of the
    // path's other end or to a terminal of pair 1 or 2 (-1, -2); which columns they use and
    // which of those lead to a terminal.
    struct Frontier
    {
        std::array<std::int8_t, RouteSweep::MAX_WIDTH> link{};
        unsigned used = 0;
        unsigned terminals = 0;
    };

    // A pair of frontiers that meet, and the ways numbered before theirs.
    struct Meeting
    {
        std::uint32_t first;
        std::uint32_t second;
        Pathfinder::RouteCount before;
    };

    // The two halves' cells in the order they are swept, and the width of their rows.
    void Orders(int lengthX, int lengthZ, const std::vector<Cell>& cells);
    // Pairs every frontier of the first half with those of the second that it meets.
    void Meet();
    // Half h's frontier at end.
    Frontier FrontierOf(int h, std::size_t end) const;
    // Whether the two halves' paths, through the same columns, join into whole paths between
    // terminals that may be joined.
    bool Whole(const Frontier& first, const Frontier& second) const;

    std::array<RouteSweep, 2> halves; // from the first row and from the last, towards the middle
    RouteSweep shadow;                // sweeps a half's stretches again on the helper
    std::array<std::vector<RouteSweep::SweepCell>, 2> orders;
    std::vector<int> terminalRows;
    bool crossPairs = false;
    int boardCells = 0;
    int width = 0;
    std::vector<Meeting> meetings;
    std::array<std::vector<Frontier>, 2> frontiers;
    std::vector<std::pair<unsigned, std::uint32_t>> byUse; // the second half's ends by the columns they use
    Pathfinder::RouteCount total = 0;
};

} // namespace Pomora::Orevane

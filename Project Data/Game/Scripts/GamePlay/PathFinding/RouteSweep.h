#pragma once

#include "Project Data/Game/Scripts/GamePlay/PathFinding/HelperThread.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/RouteCount.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/UnsetAllocator.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Pomora::Orevane
{

// One sweep over cells given in rows, from an empty frontier to the frontier after the last
// row: each layer of the sweep is one cell, each state of a layer the frontier (which edges
// cross it and which of them belong together) with the number of ways to reach it. The way
// with a given number into a state of the last layer is found by walking back, so one uniform
// draw picks one uniformly. Layers are kept in stretches of bounded size: only the first layer
// of each stretch is held for good, the others are swept again when a way is asked for (given
// a helper thread, a second sweep sweeps the stretch before meanwhile and hands it over).
class RouteSweep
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

    // A cell as the sweep meets it.
    struct SweepCell
    {
        int cell; // index into the board's cells
        int column;
        Cell kind;
        bool canRight;          // the next cell of the row is usable
        bool canDown;           // the cell of the next row is usable
        bool terminalLater;     // a terminal is still to come, in this sweep or beyond it
        bool requiredLater;     // a required cell is still to come, in this sweep or beyond it
        int rightCell;          // the cell whose joins hold the right edge
        int downCell;           // the cell whose joins hold the down edge
        std::uint8_t rightJoin; // the join bit of the right edge
        std::uint8_t downJoin;  // the join bit of the down edge
    };

    // Labels of a frontier plug.
    static constexpr std::uint64_t OPEN = 3;
    static constexpr std::uint64_t CLOSE = 4;
    // The frontier is kept in 64 bits: the rows must be no wider than this.
    static constexpr int MAX_WIDTH = 15;
    // States a stretch holds before the next begins: 24 bytes each.
    static constexpr std::size_t STRETCH_STATES = std::size_t{1} << 19;

    // Smaller stretches hold less and sweep again more.
    explicit RouteSweep(std::size_t stretchStates = STRETCH_STATES) : stretchStates(stretchStates) {}

    // Sweeps the cells, rows of width one after another. With crossing a path joins a terminal
    // of pair 1 to one of pair 2, otherwise the two of its pair. Throws RouteCountOverflow when
    // a count does not fit.
    void Build(const std::vector<SweepCell>& cells, int width, bool crossing);
    // The states of the frontier after the last row: plug c + 1 holds the edge below column c.
    std::size_t Ends() const { return endKeys.size(); }
    std::uint64_t EndKey(std::size_t end) const { return endKeys[end]; }
    Pathfinder::RouteCount EndCount(std::size_t end) const { return endCounts[end]; }
    // Adds the joins of way number index (0 <= index < EndCount(end)) into end to joins.
    // Given a helper thread and a shadow sweep (of the same stretch size), the two sweep
    // stretches again side by side; the shadow lets go of its memory after.
    void Joins(std::size_t end, Pathfinder::RouteCount index, std::vector<std::uint8_t>& joins,
               HelperThread* helper = nullptr, RouteSweep* shadow = nullptr);

    // The plug holding the other end of the path whose end is at plug i.
    static int Match(std::uint64_t key, int i);

private:
    // What the cell being swept does to a state, by the labels of its two plugs.
    struct Step
    {
        std::uint64_t put[2]{};   // each child's labels of the cell's two plugs, in place
        std::uint8_t live = 0;    // bit k: child k exists
        std::uint8_t merges = 0;  // bit k: child k may be the twin of another
        std::uint8_t edges[2]{};  // RIGHT, DOWN: the edges each child takes
        std::uint8_t relabel = 0; // when set, the far end of the path at plug from
        std::uint8_t from = 0;    // takes this label
        std::uint8_t checks = 0;  // CLOSES, OPENS_RIGHT: what may make child 0 no child
    };

    // A path was just joined to its pair, and may have been the last.
    static constexpr std::uint8_t CLOSES = 1;
    // Child 0 carries an OPEN end onto the next cell.
    static constexpr std::uint8_t OPENS_RIGHT = 2;

    // A child of the layer being swept, before it is found among the others.
    struct Pending
    {
        std::uint64_t key;
        std::uint32_t edge;  // 2 * parent + which child
        std::uint32_t taken; // the edges it takes, as its entry of children has them
    };

    // An entry of children: the child's index in the next layer, and above it the edges taken.
    static constexpr int INDEX_BITS = 30;
    static constexpr std::uint32_t INDEX_MASK = (std::uint32_t{1} << INDEX_BITS) - 1;

    // The first layer of a stretch, held for as long as the sweep.
    struct Checkpoint
    {
        int layer;
        std::size_t begin; // into checkpointKeys and checkpointCounts
        std::size_t size;
        std::size_t room = 0; // the held stretch's most, once swept
    };

    // Readies the steps of a cell for Expand.
    void Plan(const SweepCell& cell);
    void PlanSteps(const SweepCell& cell, bool mayClose, bool rowEnd, std::array<Step, 25>& plan) const;
    // The children of a state: bit k of the answer tells whether child[k] is one; the step
    // taken is left in planned.
    unsigned Expand(std::uint64_t key, std::uint64_t child[2], const Step*& planned) const;
    // The children of a layer's states, each with its edge; how many.
    std::size_t Spread(const std::uint64_t* layer, std::size_t size, std::size_t firstEdge,
                       Pending* out) const;
    // The distinct children into found and ways (room for most), with KEEP each edge's child
    // into edgeChild; how many.
    template <bool KEEP>
    std::uint32_t Gather(const Pending* in, std::size_t most, const Pathfinder::RouteCount* parentCounts,
                         std::uint64_t* found, Pathfinder::RouteCount* ways, std::uint32_t* edgeChild);
    // Starts the held stretch at a checkpoint's layer.
    void Hold(const RouteSweep& owner, const Checkpoint& checkpoint);
    // Sweeps the held stretch's last layer over cell `layer` into a new last layer; without
    // keep, the layer swept is let go, so only the counts are had.
    void Advance(int layer, bool keep);
    // Sweeps stretch s of owner (this one, or the sweep this shadows, given its cells and
    // plans) again from its checkpoint, so that it is held here.
    void Replay(const RouteSweep& owner, std::size_t s);
    // Trades the held stretch with other's.
    void SwapHeld(RouteSweep& other);
    // Lets go of the scratch and the held stretch.
    void Release();
    // Walks back from end, through each stretch once hold(s) has it held.
    template <typename Holder>
    void Walk(std::size_t end, Pathfinder::RouteCount index, std::vector<std::uint8_t>& joins, Holder hold);
    int StretchEnd(std::size_t s) const;
    void PrepareTable(std::size_t most);

    std::size_t stretchStates;
    bool crossPairs = false;
    int width = 0; // plugs 0 .. width - 1 run down the columns; plug width runs along the row
    std::vector<SweepCell> sweep;

    // The steps of every kind of cell met so far, by the labels of its plugs (left + 5 * up);
    // which plan a kind has (-1 for none yet); the planned cell's.
    std::vector<std::array<Step, 25>> plans;
    std::array<std::int16_t, 512> planIndex = []
    {
        std::array<std::int16_t, 512> none;
        none.fill(-1);
        return none;
    }();
    const Step* steps = nullptr;
    int turn = 0; // the next layer's keys are this layer's children turned right by it
    bool requiredLater = false;

    std::vector<Checkpoint> checkpoints;
    std::vector<std::uint64_t> checkpointKeys;
    std::vector<Pathfinder::RouteCount> checkpointCounts;
    std::vector<std::uint64_t> endKeys;
    std::vector<Pathfinder::RouteCount> endCounts;

    // The held stretch: its layers one after another, each state with its count of ways from
    // the root and its two children (entries as INDEX_BITS tells, NONE for none); the keys of
    // its last layer alone, for the walk back needs none.
    std::size_t held = 0;
    int heldFirst = 0; // the layer of the stretch's first
    std::size_t stretched = 0; // states swept since the stretch's first, that one included
    std::size_t stretchRoom = 0; // the most the stretch took, held
    std::vector<std::size_t> layerBegin;
    UnsetVector<std::uint64_t> keys;
    UnsetVector<Pathfinder::RouteCount> counts;
    UnsetVector<Pathfinder::RouteCount> nextCounts; // the next layer's, past the held stretch
    std::vector<std::uint32_t> children;

    UnsetVector<Pending> pending;
    // The next layer's states by hash of their keys, each as firstSlot plus its index; a slot
    // below firstSlot is free.
    std::vector<std::uint32_t> slots;
    std::uint32_t firstSlot = 1;
    std::size_t slotMask = 0;
    int slotShift = 64;
};

} // namespace Pomora::Orevane

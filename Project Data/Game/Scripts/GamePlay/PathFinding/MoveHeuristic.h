#pragma once

#include "Project Data/Game/Scripts/GamePlay/PathFinding/HoleWalkBound.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/MoveBoard.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Pomora::Orevane
{

// A lower bound on the swipes an arrangement still needs, never more than the truth, so a
// search guided by it stays exact.
//
// A solved board has a rail on every cell of some route from the finish through every gold
// bar to the start. Bringing one tile to a cell, with the hole starting where it is, takes a
// number of swipes that depends on the three places alone (every other tile simply trades
// places with the hole), so it is worked out once per level; the route then needs its
// costliest cell filled, which no sequence does faster.
//
// The hole is in one place at a time, so with the board cut in two across its longer side,
// the swipes that send the hole into one half are never those that send it into the other.
// Counting only the swipes into one half, each half needs as many as its own costliest cell
// takes, and the two add up. Each half may take its own cheapest route: never more than the
// one route the board ends with.
class MoveHeuristic
{
public:
    static constexpr int UNSOLVABLE = 1 << 20;

    MoveHeuristic(const Level& level, const MoveBoard& board);

    // 0 when the rails already join the finish through every gold bar to the start (the full
    // check decides whether that is solved), 1 otherwise: the rails alone decide it.
    int RailsBound(const MoveBoard::Word* arrangement) const;
    // The bound for the whole arrangement, given its rails bound above 0; UNSOLVABLE when no
    // solved arrangement can be reached.
    int Bound(const MoveBoard::Word* arrangement, int railsBound) const;
    // The part of it that the hole's walk over the route's gaps gives (HoleWalkBound); where
    // that is no more than `beat`, some value no more than `beat`.
    int WalkBound(const MoveBoard::Word* arrangement, int beat = 0) const;

private:
    enum class Kind
    {
        Mobile,
        Rail,    // fixed rail: a gold bar's or a mine entrance's cell
        Tunnel,  // mine entrance, whatever its type
        Blocked, // nothing can ever run there
    };

    // Cells waiting by a small whole key, taken lowest key first.
    class Buckets
    {
    public:
        void Push(int key, int node);
        bool Pop(int& key, int& node);
        // Drops whatever still waits.
        void Clear();

    private:
        std::vector<std::vector<int>> lists;
        int pending = 0;
        int at = 0;
    };

    // Swipes per (hole, tile, target): kept so, every target of one tile and hole lies side by
    // side. FAR where the tile cannot get there.
    using Table = std::vector<std::uint8_t>;
    using Fills = std::array<std::uint8_t, MAX_BOARD_SIDE * MAX_BOARD_SIDE>;

    // Every grid cell one step from `at`, the tunnel's other mouth included.
    template <class Visit> void Around(int at, Visit visit) const
    {
        const int x = at / depth, z = at % depth;
        if (x > 0) visit(at - depth);
        if (x + 1 < width) visit(at + depth);
        if (z > 0) visit(at - 1);
        if (z + 1 < depth) visit(at + 1);
        if (tunnel[static_cast<std::size_t>(at)] != MoveBoard::NOWHERE) visit(tunnel[static_cast<std::size_t>(at)]);
    }
    int Grid(glm::ivec2 c) const { return c.x * depth + c.y; }
    // The swipes to bring a tile to a target, counting only those that send the hole into a
    // counted mobile cell; for counted targets alone.
    Table Carry(const std::vector<char>& counted) const;
    const std::uint8_t* Row(const Table& table, int hole, int tile) const
    {
        const auto cells = static_cast<std::size_t>(board.Cells());
        return &table[(static_cast<std::size_t>(hole) * cells + tile) * cells];
    }
    // Per mobile cell: the fewest swipes by the table to bring a rail tile there, 0 under one.
    Fills Nearest(const Table& table, int hole, const MoveBoard::Word* arrangement) const;
    // The route's costliest cell at its cheapest, by the fills of the cells where `inside`.
    template <class Inside> int Bottleneck(const Fills& fills, Inside inside) const;
    // The least over the routes of the largest cost of a cell on the route.
    int Costliest(const std::vector<int>& cost) const;

    const MoveBoard& board;
    HoleWalkBound walk;
    int width = 0;
    int depth = 0;
    bool enabled = true;
    std::vector<Kind> kinds; // per grid cell
    std::vector<int> mobile; // grid cell to mobile cell
    std::vector<int> tunnel; // grid cell to its tunnel partner, or NOWHERE
    std::vector<int> golds;  // grid cells of the gold bars
    // Per grid cell: the start or a gold bar, the only cells a bound reads a cost at, so a
    // search from a cell stops once it has reached them all.
    std::vector<char> ends;
    int endCount = 0;
    int finish = 0;
    int start = 0;
    std::vector<char> half; // per grid cell: 0 or 1, the half of the board it lies in
    Table carry;            // every swipe counted
    std::array<Table, 2> halves; // only the swipes into each half counted
    mutable std::vector<int> weight; // per grid cell: the cost of filling it
    mutable std::vector<char> flooded;
    mutable std::vector<int> queue;
    mutable Buckets buckets;
};

} // namespace Pomora::Orevane

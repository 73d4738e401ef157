#pragma once

#include "Project Data/Game/Scripts/GamePlay/PathFinding/HoleWalkBound.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/MoveBoard.h"

#include <cstdint>
#include <vector>

namespace Pomora::Orevane
{

// A lower bound on the swipes an arrangement still needs, never more than the truth, so a
// search guided by it stays exact.
//
// A solved board has a rail on every cell of some route from the finish through every gold
// bar to the start. Each cell of that route without a rail now must receive a rail tile that
// travels at least as far as the nearest rail tile is now, and every step of a tile is one
// swipe; the route is free, so the bound takes the cheapest one, cut into its stretches
// between stationary cells (those stretches share no cell, so their costs add up). Before the
// first rail moves, the hole has to reach one, pushing plain tiles.
//
// Tiles count the hole's travel too: bringing one tile to a cell, with the hole starting where
// it is, takes a number of swipes that depends on the three places alone (every other tile
// simply trades places with the hole), so it is worked out once per level. The route then
// needs its costliest cell filled, which no sequence does faster.
class MoveHeuristic
{
public:
    static constexpr int UNSOLVABLE = 1 << 20;

    MoveHeuristic(const Level& level, const MoveBoard& board);

    // The bound that the rails alone give; UNSOLVABLE when no arrangement the rails can reach
    // is solved, 0 for every solved arrangement.
    int RailsBound(const MoveBoard::Word* arrangement) const;
    // The bound for the whole arrangement, given its rails bound above 0.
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
    // The cost of the cheapest way from a cell to every cell, counting the cells entered.
    void Distances(int from, const std::vector<int>& weight, std::vector<int>& cost) const;
    int Grid(glm::ivec2 c) const { return c.x * depth + c.y; }
    // Swipes before the first rail can move.
    int HoleApproach(const MoveBoard::Word* arrangement) const;
    // Swipes to fill the route's costliest cell, on the cheapest route.
    int Bottleneck(const MoveBoard::Word* arrangement) const;
    // The least over the routes of the largest cost of a cell on the route.
    int Costliest(const std::vector<int>& cost) const;
    void Carry();
    // Kept by (target, hole, tile), so the tiles for one target and hole lie side by side.
    std::uint8_t* Carrying(int target, int hole) const
    {
        const auto cells = static_cast<std::size_t>(board.Cells());
        return &carry[(static_cast<std::size_t>(target) * cells + hole) * cells];
    }
    std::uint8_t& Carried(int target, int tile, int hole) const { return Carrying(target, hole)[tile]; }

    const MoveBoard& board;
    HoleWalkBound walk;
    int width = 0;
    int depth = 0;
    bool enabled = true;
    std::vector<Kind> kinds;         // per grid cell
    std::vector<int> mobile;         // grid cell to mobile cell
    std::vector<int> tunnel;         // grid cell to its tunnel partner, or NOWHERE
    std::vector<int> golds;          // grid cells of the gold bars
    // Per grid cell: the start or a gold bar, the only cells a bound reads a cost at, so a
    // search from a cell stops once it has reached them all.
    std::vector<char> ends;
    int endCount = 0;
    int finish = 0;
    int start = 0;
    mutable std::vector<int> near;   // per mobile cell: steps to the nearest rail tile
    mutable std::vector<int> weight; // per grid cell: cost of entering it
    mutable std::vector<std::vector<int>> costs;
    mutable std::vector<int> queue;
    // Swipes to bring the tile to the target with the hole starting where it is, per
    // (target, tile, hole); FAR when it cannot get there. Empty on boards too large for it.
    mutable std::vector<std::uint8_t> carry;
    mutable std::vector<std::uint8_t> plain; // per mobile cell: 0 under a rail tile, FAR elsewhere
    mutable std::vector<int> order;
    mutable Buckets buckets;
};

} // namespace Pomora::Orevane

#include "Project Data/Game/Scripts/GamePlay/PathFinding/MoveSolver.h"

#include "Project Data/Game/Scripts/GamePlay/PathFinding/MoveBoard.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/MoveHeuristic.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/PackedSet.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/PathFinder.h"

#include <limits>
#include <queue>
#include <stdexcept>
#include <string>

namespace Pomora::Orevane
{

namespace
{

using Word = MoveBoard::Word;
constexpr int UNSOLVABLE = MoveHeuristic::UNSOLVABLE;

// What the rails of an arrangement decide, worked out once per rails mask: the hole wanders
// over plain tiles far more often than a rail moves.
class RailsVerdicts
{
public:
    // Without the heuristic every arrangement goes to the full check, and the bound is 0 or 1.
    RailsVerdicts(const Level& level, MoveBoard& board, const MoveHeuristic* heuristic)
        : level(level), board(board), heuristic(heuristic), masks(board.RailWords())
    {
    }

    // The rails bound, 0 exactly when the arrangement is solved.
    int Bound(const Word* arrangement)
    {
        const auto [index, added] = masks.Add(arrangement);
        if (added)
        {
            int bound = heuristic ? heuristic->RailsBound(arrangement) : 0;
            // The bound is 0 on every solved board; the full check decides the rest.
            if (bound == 0 && !PathFinder::IsLevelCompleted(level, board.Field(arrangement), route)) bound = 1;
            bounds.push_back(bound);
        }
        return bounds[index];
    }

private:
    const Level& level;
    MoveBoard& board;
    const MoveHeuristic* heuristic;
    PackedSet masks;
    std::vector<int> bounds;
    Pathfinder::Path route;
};

struct Visit
{
    std::uint32_t parent;
    std::uint32_t depth;
    std::uint8_t swipe;
};

struct Open
{
    int priority;
    std::uint32_t depth;
    std::uint64_t order;
    std::uint32_t index;

    // Lowest priority first; among equals the deeper, then the older.
    bool operator>(const Open& other) const
    {
        if (priority != other.priority) return priority > other.priority;
        if (depth != other.depth) return depth < other.depth;
        return order > other.order;
    }
};

enum class Guide
{
    None,   // breadth first: every arrangement at one depth before the next
    Exact,  // the lower bound added to the depth: still the fewest swipes
    Greedy, // the bound weighted: fast, an upper bound only
    Headlong, // the bound far outweighing the depth: faster still, a longer line
};

struct Outcome
{
    bool found = false;
    bool exact = false;
    std::vector<glm::ivec2> swipes;
    std::size_t states = 0;
};

// Best first from the laid-out arrangement, until no open arrangement can lead to fewer swipes
// than the best solved one met (or the known line), or the visits reach the limit.
Outcome Search(const Level& level, MoveBoard& board, const MoveHeuristic& heuristic, Guide guide, std::size_t limit,
               const std::vector<glm::ivec2>* known)
{
    RailsVerdicts verdicts(level, board, guide == Guide::None ? nullptr : &heuristic);
    PackedSet arrangements(board.Words());
    std::vector<Visit> visits;
    std::priority_queue<Open, std::vector<Open>, std::greater<>> open;
    std::uint64_t order = 0;
    const int weight = guide == Guide::Greedy ? 3 : guide == Guide::Headlong ? 16 : 1;

    std::vector<Word> current(static_cast<std::size_t>(board.Words())), next(current.size());
    board.Initial(current.data());
    arrangements.Add(current.data());
    visits.push_back({0, 0, 0});
    // The root's own bound, so that a known line it meets is proved before anything is searched.
    const int root = known && guide == Guide::Exact ? heuristic.Bound(current.data(), verdicts.Bound(current.data())) : 0;
    open.push({root, 0, order++, 0});

    std::uint32_t best = 0; // the laid-out arrangement is never solved: 0 is the known line
    std::uint32_t fewest =
        known ? static_cast<std::uint32_t>(known->size()) : std::numeric_limits<std::uint32_t>::max();
    bool full = false;
    while (!open.empty() && !full)
    {
        const Open top = open.top();
        open.pop();
        if (top.depth != visits[top.index].depth) continue; // reached more cheaply since
        // Nothing under this arrangement can be solved in fewer swipes than the best found.
        if (fewest != std::numeric_limits<std::uint32_t>::max() &&
            (weight > 1 || std::max<std::uint64_t>(top.priority, top.depth + 1ull) >= fewest))
            break;
        std::copy(arrangements[top.index], arrangements[top.index] + board.Words(), current.begin());
        for (int swipe = 0; swipe < 4; ++swipe)
        {
            if (board.From(board.Hole(current.data()), swipe) == MoveBoard::NOWHERE) continue;
            board.Move(current.data(), swipe, next.data());
            const std::uint32_t depth = top.depth + 1;
            std::uint32_t index = 0;
            if (arrangements.Find(next.data(), index))
            {
                if (visits[index].depth <= depth) continue;
                visits[index] = {top.index, depth, static_cast<std::uint8_t>(swipe)};
            }
            else
            {
                if (arrangements.Count() >= limit)
                {
                    full = true;
                    break;
                }
                index = arrangements.Add(next.data()).first;
                visits.push_back({top.index, depth, static_cast<std::uint8_t>(swipe)});
            }
            const int rails = verdicts.Bound(next.data());
            if (rails == 0)
            {
                if (depth < fewest)
                {
                    fewest = depth;
                    best = index;
                }
                continue; // the game stops at a solved board
            }
            if (guide == Guide::None)
            {
                open.push({static_cast<int>(depth), depth, order++, index});
                continue;
            }
            const int bound = heuristic.Bound(next.data(), rails);
            if (bound >= UNSOLVABLE) continue; // no solved board is reachable from here
            open.push({static_cast<int>(depth) + weight * bound, depth, order++, index});
        }
    }

    Outcome outcome;
    outcome.states = arrangements.Count();
    outcome.found = fewest != std::numeric_limits<std::uint32_t>::max();
    outcome.exact = outcome.found && !full && weight == 1;
    for (std::uint32_t at = best; outcome.found && at != 0; at = visits[at].parent)
        outcome.swipes.insert(outcome.swipes.begin(), MoveSolver::Swipes()[visits[at].swipe]);
    if (outcome.found && best == 0) outcome.swipes = *known;
    return outcome;
}

MoveSolver::Solution Solve(const Level& level, std::size_t stateBound, Guide guide,
                           const std::vector<glm::ivec2>* known = nullptr)
{
    if (level.size.x > MAX_BOARD_SIDE || level.size.y > MAX_BOARD_SIDE)
        throw std::invalid_argument("MoveSolver: a board of " + std::to_string(level.size.x) + " x " +
                                    std::to_string(level.size.y) + " is past the largest board, " +
                                    std::to_string(MAX_BOARD_SIDE) + " x " + std::to_string(MAX_BOARD_SIDE));
    MoveBoard board(level);
    MoveSolver::Solution solution;
    std::vector<Word> laidOut(static_cast<std::size_t>(board.Words()));
    board.Initial(laidOut.data());
    Pathfinder::Path route;
    if (PathFinder::IsLevelCompleted(level, board.Field(laidOut.data()), route))
    {
        solution.found = solution.exact = true;
        solution.states = 1;
        return solution;
    }
    if (!board.HasHole()) return solution;

    // Its tables are the costliest part of a small search: one for every pass.
    const MoveHeuristic heuristic(level, board);
    Outcome outcome = Search(level, board, heuristic, guide, stateBound, known);
    solution.states = outcome.states;
    for (Guide fallback : {Guide::Greedy, Guide::Headlong})
        if (!outcome.found && outcome.states >= stateBound)
            outcome = Search(level, board, heuristic, fallback, stateBound, nullptr);
    solution.found = outcome.found;
    solution.exact = outcome.exact;
    solution.swipes = std::move(outcome.swipes);
    return solution;
}

} // namespace

const std::vector<glm::ivec2>& MoveSolver::Swipes()
{
    static const std::vector<glm::ivec2> swipes{{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    return swipes;
}

MoveSolver::Solution MoveSolver::Solve(const Level& level, std::size_t stateBound)
{
    return Orevane::Solve(level, stateBound, Guide::Exact);
}

MoveSolver::Solution MoveSolver::Solve(const Level& level, std::size_t stateBound, const std::vector<glm::ivec2>& known)
{
    return Orevane::Solve(level, stateBound, Guide::Exact, &known);
}

MoveSolver::Solution MoveSolver::SolveBreadthFirst(const Level& level, std::size_t stateBound)
{
    return Orevane::Solve(level, stateBound, Guide::None);
}

} // namespace Pomora::Orevane

#include "Project Data/Game/Scripts/GamePlay/PathFinding/MoveSolver.h"

#include "Project Data/Game/Scripts/GamePlay/PathFinding/MoveBoard.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/MoveHeuristic.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/PackedSet.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/PathFinder.h"

#include <algorithm>
#include <limits>
#include <optional>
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
    std::uint32_t depth; // UNREACHED until the pass reaches the arrangement
    std::uint8_t swipe;
};

constexpr std::uint32_t UNREACHED = std::numeric_limits<std::uint32_t>::max();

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

// Best first from the laid-out arrangement, until no open arrangement can lead to fewer swipes
// than the best solved one met (or the known line), or the arrangements a pass reaches hit its
// limit. The passes share the arrangements met and their bounds, the costliest part of a visit.
class Search
{
public:
    Search(const Level& level, MoveBoard& board, const MoveHeuristic& heuristic, bool guided)
        : board(board), heuristic(heuristic), guided(guided),
          verdicts(level, board, guided ? &heuristic : nullptr), arrangements(board.Words()),
          current(static_cast<std::size_t>(board.Words())), next(current.size())
    {
        board.Initial(next.data());
        Known(true, 0);
    }

    // One pass from the laid-out arrangement, under the guide's weight of the bound, begun here
    // and advanced by Advance. The root waits at its own bound, so that a known line it meets is
    // proved before anything is searched.
    void Begin(Guide guide, std::size_t limit, const std::vector<glm::ivec2>* line = nullptr)
    {
        known = line;
        passLimit = limit;
        weight = guide == Guide::None ? 0 : guide == Guide::Greedy ? 3 : guide == Guide::Headlong ? 16 : 1;
        visits.assign(arrangements.Count(), {0, UNREACHED, 0});
        open.clear();
        visits[0].depth = 0;
        reached = 1;
        // The laid-out arrangement is never solved: 0 is the known line.
        best = 0;
        fewest = known ? static_cast<std::uint32_t>(known->size()) : UNREACHED;
        unfinished = false;
        Push({0, 0, order++, 0});
    }

    // Goes on with the pass for at most `budget` arrangements expanded, taking them off it: true
    // once the pass is over, false when the budget ran out first.
    bool Advance(std::size_t& budget)
    {
        while (!open.empty())
        {
            if (budget == 0) return false;
            const Open top = open.front();
            // Nothing under this arrangement can be solved in fewer swipes than the best found.
            if (Found() && (weight > 1 || std::max<std::uint64_t>(top.priority, top.depth + 1ull) >= fewest))
                return true;
            std::pop_heap(open.begin(), open.end(), std::greater<>());
            open.pop_back();
            if (top.depth != visits[top.index].depth) continue; // reached more cheaply since
            --budget;
            if (!Expand(top, passLimit))
            {
                unfinished = true;
                return true;
            }
        }
        return true;
    }

    bool Found() const { return fewest != UNREACHED; }
    // Stopped at the limit (or not run yet), with neither a proved answer nor everything searched.
    bool Unfinished() const { return unfinished; }
    // Arrangements the last pass reached.
    std::size_t States() const { return reached; }
    std::vector<glm::ivec2> Swipes() const
    {
        if (Found() && best == 0) return *known;
        std::vector<glm::ivec2> swipes;
        for (std::uint32_t at = best; Found() && at != 0; at = visits[at].parent)
            swipes.insert(swipes.begin(), MoveSolver::Swipes()[visits[at].swipe]);
        return swipes;
    }

private:
    // False when an arrangement it leads to would pass the limit.
    bool Expand(const Open& top, std::size_t limit)
    {
        std::copy(arrangements[top.index], arrangements[top.index] + board.Words(), current.begin());
        const int hole = board.Hole(current.data());
        const std::uint32_t depth = top.depth + 1;
        for (int swipe = 0; swipe < 4; ++swipe)
        {
            const int tile = board.From(hole, swipe);
            if (tile == MoveBoard::NOWHERE) continue;
            board.Move(current.data(), swipe, next.data());
            std::uint32_t index = 0;
            if (reached < limit)
                index = Known(MoveBoard::Rail(current.data(), tile), top.index);
            else if (!arrangements.Find(next.data(), index) || visits[index].depth == UNREACHED)
                return false;
            Visit& visit = visits[index];
            if (visit.depth <= depth) continue;
            reached += visit.depth == UNREACHED;
            visit = {top.index, depth, static_cast<std::uint8_t>(swipe)};
            if (rails[index] == 0)
            {
                if (depth < fewest)
                {
                    fewest = depth;
                    best = index;
                }
                continue; // the game stops at a solved board
            }
            if (bounds[index] >= UNSOLVABLE) continue; // no solved board is reachable from here
            Push({0, depth, order++, index});
        }
        return true;
    }

    // The number of the arrangement in `next`, its bounds worked out when it is new. A plain
    // tile's swipe leaves the rails of `from` as they were.
    std::uint32_t Known(bool railMoved, std::uint32_t from)
    {
        const auto [index, added] = arrangements.Add(next.data());
        if (!added) return index;
        const int railsBound = railMoved ? verdicts.Bound(next.data()) : rails[from];
        rails.push_back(railsBound);
        bounds.push_back(railsBound == 0 || !guided ? railsBound : heuristic.Bound(next.data(), railsBound));
        visits.push_back({0, UNREACHED, 0});
        return index;
    }

    void Push(Open waiting)
    {
        waiting.priority = static_cast<int>(waiting.depth) + weight * bounds[waiting.index];
        open.push_back(waiting);
        std::push_heap(open.begin(), open.end(), std::greater<>());
    }

    MoveBoard& board;
    const MoveHeuristic& heuristic;
    const bool guided;
    RailsVerdicts verdicts;
    PackedSet arrangements;
    std::vector<int> rails;  // per arrangement
    std::vector<int> bounds; // per arrangement: the whole bound, or the rails' unguided
    // Of the pass running.
    std::size_t passLimit = 0;
    int weight = 1;
    std::vector<Visit> visits; // per arrangement
    std::vector<Open> open;    // a heap, lowest first
    std::uint64_t order = 0;
    std::size_t reached = 0;
    std::uint32_t best = 0;
    std::uint32_t fewest = UNREACHED;
    const std::vector<glm::ivec2>* known = nullptr;
    bool unfinished = true;
    std::vector<Word> current, next;
};

} // namespace

// The passes of one solve, walked through a budget of arrangements at a time: the first under
// the guide asked for, then past the bound the greedy ones.
class MoveSolver::Sliced::Passes
{
public:
    Passes(const Level& level, std::size_t stateBound, Guide guide, const std::vector<glm::ivec2>* known)
        : level(level), stateBound(stateBound), guide(guide), known(known ? std::optional(*known) : std::nullopt)
    {
        if (level.size.x > MAX_BOARD_SIDE || level.size.y > MAX_BOARD_SIDE)
            throw std::invalid_argument("MoveSolver: a board of " + std::to_string(level.size.x) + " x " +
                                        std::to_string(level.size.y) + " is past the largest board, " +
                                        std::to_string(MAX_BOARD_SIDE) + " x " + std::to_string(MAX_BOARD_SIDE));
        board.emplace(this->level);
        std::vector<Word> laidOut(static_cast<std::size_t>(board->Words()));
        board->Initial(laidOut.data());
        Pathfinder::Path route;
        if (PathFinder::IsLevelCompleted(this->level, board->Field(laidOut.data()), route))
        {
            solution.found = solution.exact = true;
            solution.states = 1;
            return;
        }
        if (!board->HasHole()) return;
        // Its tables are the costliest part of a small search.
        heuristic.emplace(this->level, *board);
        first.emplace(this->level, *board, *heuristic, guide != Guide::None);
        going = &*first;
        going->Begin(guide, stateBound, this->known ? &*this->known : nullptr);
    }

    bool Advance(std::size_t budget)
    {
        while (going)
        {
            if (!going->Advance(budget)) return false;
            if (going == &*first && passes == 0)
            {
                solution.states = first->States();
                solution.exact = first->Found() && !first->Unfinished();
                // Past the bound the search starts again greedily; breadth first kept no bounds for it.
                if (guide == Guide::None && !first->Found() && first->Unfinished())
                    going = &guided.emplace(level, *board, *heuristic, true);
            }
            constexpr Guide FALLBACKS[] = {Guide::Greedy, Guide::Headlong};
            if (passes < std::size(FALLBACKS) && !going->Found() && going->Unfinished())
            {
                going->Begin(FALLBACKS[passes++], stateBound);
                continue;
            }
            solution.found = going->Found();
            solution.swipes = going->Swipes();
            going = nullptr;
        }
        return true;
    }

    const MoveSolver::Solution& Answer() const { return solution; }

private:
    const Level level;
    const std::size_t stateBound;
    const Guide guide;
    const std::optional<std::vector<glm::ivec2>> known;
    std::optional<MoveBoard> board;
    std::optional<MoveHeuristic> heuristic;
    std::optional<Search> first, guided;
    Search* going = nullptr; // the pass running, none once answered
    std::size_t passes = 0;  // greedy passes begun
    MoveSolver::Solution solution;
};

namespace
{

MoveSolver::Solution Solve(const Level& level, std::size_t stateBound, Guide guide,
                           const std::vector<glm::ivec2>* known = nullptr)
{
    MoveSolver::Sliced::Passes passes(level, stateBound, guide, known);
    passes.Advance(std::numeric_limits<std::size_t>::max());
    return passes.Answer();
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

MoveSolver::Sliced::Sliced(const Level& level, std::size_t stateBound, const std::vector<glm::ivec2>* known)
    : passes(std::make_unique<Passes>(level, stateBound, Guide::Exact, known))
{
}

MoveSolver::Sliced::~Sliced() = default;

bool MoveSolver::Sliced::Advance(std::size_t budget)
{
    return passes->Advance(budget);
}

const MoveSolver::Solution& MoveSolver::Sliced::Answer() const
{
    return passes->Answer();
}

MoveSolver::Solution MoveSolver::SolveBreadthFirst(const Level& level, std::size_t stateBound)
{
    return Orevane::Solve(level, stateBound, Guide::None);
}

} // namespace Pomora::Orevane

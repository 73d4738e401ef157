/*
 * Finds a line of swipes that solves the board from where the player stands, using up to two
 * searches that can be run in slices. The constructor replays the swipes played and searches from
 * the arrangement they reach; if that proves no fewest line, Advance may also weigh going back to
 * the start and solving from there. Solve drives the same steps to the end in one call, reading
 * the answer only after Advance returns true.
 */
#include "Project Data/Game/Scripts/GamePlay/PathFinding/HintSolver.h"

#include "Project Data/Game/Scripts/GamePlay/PathFinding/CellRecords.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/MoveSolver.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace Pomora::Orevane
{

namespace
{

std::vector<std::int32_t> Cells(const std::vector<Level::IntArray>& table)
{
    std::vector<std::int32_t> cells;
    for (const Level::IntArray& column : table)
        cells.insert(cells.end(), column.ints.begin(), column.ints.end());
    return cells;
}

// The player's swipes with every round trip left out, and the arrangement they reach.
std::vector<glm::ivec2> WithoutRoundTrips(const Level& level, const std::vector<glm::ivec2>& played, Level& reached)
{
    RecordBoard board(level);
    glm::ivec2 hole = board.field.FindEmptyCell();
    // seen[k] is the arrangement after the first k swipes of line, so seen is always one longer
    // than line.
    std::vector<std::vector<std::int32_t>> seen{Cells(ArrangementTable(board.field))};
    std::vector<glm::ivec2> line;
    for (glm::ivec2 swipe : played)
    {
        if (hole.x < 0 || !board.field.IsMoveAlowed(hole, swipe))
            throw std::invalid_argument("HintSolver: a swipe played is not allowed where it was made");
        hole = board.field.Move(hole, swipe);
        std::vector<std::int32_t> now = Cells(ArrangementTable(board.field));
        const auto again = std::find(seen.begin(), seen.end(), now);
        if (again != seen.end())
        {
            const auto kept = static_cast<std::size_t>(again - seen.begin());
            // Cuts the loop out. After right, up, down the board matches seen[1], so seen shrinks
            // to 2 entries and line to just right.
            seen.resize(kept + 1);
            line.resize(kept);
            continue;
        }
        seen.push_back(std::move(now));
        line.push_back(swipe);
    }
    reached = level;
    reached.itemsShuffled = ArrangementTable(board.field);
    return line;
}

} // namespace

HintSolver::Hint HintSolver::Solve(const Level& level, const std::vector<glm::ivec2>& played,
                                   std::size_t stateBound, const std::vector<glm::ivec2>* startLine,
                                   const std::vector<glm::ivec2>* known)
{
    Sliced search(level, played, stateBound, startLine, known);
    // Even without a budget limit this can take two calls, as Advance returns false between the
    // two searches.
    while (!search.Advance(std::numeric_limits<std::size_t>::max()))
        ;
    return search.Answer();
}

HintSolver::Sliced::Sliced(const Level& level, const std::vector<glm::ivec2>& played, std::size_t stateBound,
                           const std::vector<glm::ivec2>* startLine, const std::vector<glm::ivec2>* known)
    : level(level), startLine(startLine ? std::optional(*startLine) : std::nullopt), capped(known)
{
    Level reached;
    line = WithoutRoundTrips(level, played, reached);
    reachedSearch.emplace(reached, stateBound, known);
}

bool HintSolver::Sliced::Advance(std::size_t budget)
{
    if (done) return true;
    if (!startSearch)
    {
        // The start's search begins with the next slice: building its tables is a slice's worth.
        if (!reachedSearch->Advance(budget)) return false;
        hint = reachedSearch->Answer();
        // A known line stands unless the way back is shorter, which is not worth the start's search.
        if (hint.exact || (capped && !startLine)) return done = true;
        // A start line handed in replaces the second search.
        if (startLine)
        {
            Finish(*startLine);
            return done = true;
        }
        startSearch.emplace(level, START_BOUND);
        return false;
    }
    if (!startSearch->Advance(budget)) return false;
    const MoveSolver::Solution& start = startSearch->Answer();
    hint.states += start.states;
    // If the start has no solution either, the first search's hint stands as it is.
    if (start.found) Finish(start.swipes);
    return done = true;
}

// Back the way the player came, then on as the start is solved.
void HintSolver::Sliced::Finish(const std::vector<glm::ivec2>& start)
{
    std::vector<glm::ivec2> back;
    // The last swipe is undone first: a line of right, up goes back as down, left.
    for (auto swipe = line.rbegin(); swipe != line.rend(); ++swipe)
        back.push_back(-*swipe);
    back.insert(back.end(), start.begin(), start.end());
    // On equal length the direct line is kept. The exact flag stays false for a line put in here,
    // since Finish is reached only when nothing was proved.
    if (!hint.found || back.size() < hint.swipes.size())
    {
        hint.found = true;
        hint.swipes = std::move(back);
    }
}

std::string HintSolver::Text(const Hint& hint)
{
    if (!hint.found) return "no solution found";
    // Also keeps front() below from being called on an empty line.
    if (hint.swipes.empty()) return "solved already";
    const glm::ivec2 next = hint.swipes.front();
    // A swipe of (0, 1) with 5 swipes proved fewest reads "next up, 5 swipes (fewest)".
    const char* name = next.x > 0 ? "right" : next.x < 0 ? "left" : next.y > 0 ? "up" : "down";
    return std::string("next ") + name + ", " + std::to_string(hint.swipes.size()) + " swipes" +
           (hint.exact ? " (fewest)" : " (not proved fewest: the search passed its bound)");
}

} // namespace Pomora::Orevane

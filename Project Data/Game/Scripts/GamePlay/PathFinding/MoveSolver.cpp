#include "Project Data/Game/Scripts/GamePlay/PathFinding/MoveSolver.h"

#include "Project Data/Game/Scripts/GamePlay/PathFinding/CellRecords.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/PathFinder.h"

#include <array>
#include <deque>
#include <map>
#include <queue>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

namespace Pomora::Orevane
{

namespace
{

// One shared record per pair of codes: arrangements differ only in which kind of tile
// stands where, so a board state is written into the field as pointers to these.
class SharedCells : public PlayingField::CellSource
{
public:
    PlayingField::Cell& TakeCell(glm::ivec2, CellType cellType, ExtraProperty extraProp,
                                 const Level&) override
    {
        return Record(cellType, extraProp);
    }

    CellRecord& Record(CellType cellType, ExtraProperty extraProp)
    {
        auto key = std::make_pair(cellType, extraProp);
        auto found = records.find(key);
        if (found == records.end())
            found = records.emplace(key, CellRecord({0, 0}, cellType, extraProp)).first;
        return found->second;
    }

private:
    std::map<std::pair<CellType, ExtraProperty>, CellRecord> records;
};

// The cells a tile or the hole can ever stand on, and the packing of what stands there into
// a key of two bits per cell: the hole, a movable tile or a rail tile.
class Arrangements
{
public:
    Arrangements(const Level& level, SharedCells& cells) : field(level, cells), hole(field.FindEmptyCell())
    {
        for (int x = 0; x < field.LengthX(); ++x)
            for (int z = 0; z < field.LengthZ(); ++z)
            {
                const PlayingField::Cell& cell = *field(x, z);
                const bool tile = (cell.Type() == CellType::Movable || cell.Type() == CellType::Rails) &&
                                  !cell.IsMine() && !cell.HasGoldBar();
                if (tile || glm::ivec2(x, z) == hole) mobile.push_back({x, z});
            }
        palette[0] = hole.x < 0 ? nullptr : field[hole];
        palette[1] = &cells.Record(CellType::Movable, ExtraProperty::Normal);
        palette[2] = &cells.Record(CellType::Rails, ExtraProperty::Normal);
    }

    std::string Key() const
    {
        std::string key((mobile.size() + 3) / 4, '\0');
        for (std::size_t i = 0; i < mobile.size(); ++i)
        {
            const PlayingField::Cell* cell = field[mobile[i]];
            const int value = cell == palette[0] ? 0 : cell == palette[1] ? 1 : 2;
            key[i / 4] = static_cast<char>(key[i / 4] | (value << (2 * (i % 4))));
        }
        return key;
    }

    void Load(const std::string& key)
    {
        for (std::size_t i = 0; i < mobile.size(); ++i)
            field[mobile[i]] = palette[(static_cast<unsigned char>(key[i / 4]) >> (2 * (i % 4))) & 3];
    }

    PlayingField field;
    glm::ivec2 hole;

private:
    std::vector<glm::ivec2> mobile;
    std::array<PlayingField::Cell*, 3> palette{};
};

// How many cells of the way from the finish to the start and to each gold bar still lack
// rails, when a tile may be turned into rails: cheap, and zero only when all are reached.
int Gaps(const Level& level, const PlayingField& field)
{
    const int width = std::min(level.size.x, field.LengthX());
    const int depth = std::min(level.size.y, field.LengthZ());
    constexpr int FAR = 1000;
    std::vector<int> cost(static_cast<std::size_t>(width) * depth, FAR);
    std::vector<glm::ivec2> mines;
    for (int x = 0; x < width; ++x)
        for (int z = 0; z < depth; ++z)
            if (field(x, z)->IsMine()) mines.push_back({x, z});
    auto at = [&](glm::ivec2 c) -> int& { return cost[static_cast<std::size_t>(c.x) * depth + c.y]; };
    auto inside = [&](glm::ivec2 c) { return c.x >= 0 && c.x < width && c.y >= 0 && c.y < depth; };
    if (!inside(level.finish) || field[level.finish]->Type() != CellType::Rails) return FAR;

    std::deque<glm::ivec2> queue{level.finish};
    at(level.finish) = 0;
    while (!queue.empty())
    {
        const glm::ivec2 c = queue.front();
        queue.pop_front();
        auto reach = [&](glm::ivec2 n, int step)
        {
            if (at(c) + step >= at(n)) return;
            at(n) = at(c) + step;
            step ? queue.push_back(n) : queue.push_front(n);
        };
        for (glm::ivec2 direction : MoveSolver::Swipes())
        {
            const glm::ivec2 n = c + direction;
            if (!inside(n)) continue;
            const PlayingField::Cell& cell = *field[n];
            if (cell.Type() == CellType::Rails)
                reach(n, 0);
            else if ((cell.Type() == CellType::Movable || cell.Type() == CellType::Empty) && !cell.IsMine() &&
                     !cell.HasGoldBar())
                reach(n, 1);
        }
        if (field[c]->IsMine())
            for (glm::ivec2 mine : mines)
                reach(mine, 0);
    }

    int gaps = inside(level.start) ? at(level.start) : FAR;
    for (int x = 0; x < width; ++x)
        for (int z = 0; z < depth; ++z)
            if (field(x, z)->HasGoldBar() && glm::ivec2(x, z) != level.start &&
                glm::ivec2(x, z) != level.finish)
                gaps += at({x, z});
    return gaps;
}

bool Solved(const Level& level, const PlayingField& field)
{
    Pathfinder::Path route;
    return Gaps(level, field) == 0 && PathFinder::IsLevelCompleted(level, field, route);
}

struct Visit
{
    std::uint32_t parent;
    std::uint8_t swipe;
    int depth;
    glm::ivec2 hole;
    const std::string* key;
};

// The arrangements met so far, each with the swipe that first reached it, up to a limit.
class Visits
{
public:
    explicit Visits(std::size_t limit) : limit(limit) {}

    // The arrangement's index and whether it is new; nothing is added once the limit is met.
    std::pair<std::uint32_t, bool> Add(std::string key, std::uint32_t parent, std::uint8_t swipe,
                                       glm::ivec2 hole)
    {
        auto found = seen.find(key);
        if (found != seen.end()) return {found->second, false};
        if (Full()) return {0, false};
        const auto index = static_cast<std::uint32_t>(visits.size());
        found = seen.emplace(std::move(key), index).first;
        visits.push_back({parent, swipe, index ? visits[parent].depth + 1 : 0, hole, &found->first});
        return {index, true};
    }

    std::vector<glm::ivec2> SwipesTo(std::uint32_t index) const
    {
        std::vector<glm::ivec2> swipes;
        for (; index != 0; index = visits[index].parent)
            swipes.insert(swipes.begin(), MoveSolver::Swipes()[visits[index].swipe]);
        return swipes;
    }

    Visit operator[](std::uint32_t index) const { return visits[index]; }
    std::size_t Count() const { return visits.size(); }
    bool Full() const { return visits.size() >= limit; }

private:
    std::size_t limit;
    std::unordered_map<std::string, std::uint32_t> seen;
    std::vector<Visit> visits;
};

// Breadth first: the first solved arrangement met is one of the fewest swipes away.
class Breadth
{
public:
    void Push(std::uint32_t index, const Visit&, const PlayingField&) { open.push_back(index); }
    std::uint32_t Pop()
    {
        const std::uint32_t index = open.front();
        open.pop_front();
        return index;
    }
    bool Empty() const { return open.empty(); }

private:
    std::deque<std::uint32_t> open;
};

// Best first, weighted towards closing gaps while still rewarding short sequences.
class Greedy
{
public:
    explicit Greedy(const Level& level) : level(level) {}

    void Push(std::uint32_t index, const Visit& visit, const PlayingField& field)
    {
        constexpr int WEIGHT = 3;
        open.push({visit.depth + WEIGHT * Gaps(level, field), index});
    }
    std::uint32_t Pop()
    {
        const std::uint32_t index = open.top().second;
        open.pop();
        return index;
    }
    bool Empty() const { return open.empty(); }

private:
    using Entry = std::pair<int, std::uint32_t>;
    const Level& level;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
};

// Expands arrangements in the frontier's order, starting from the one the board holds,
// until one is solved or the visits are full.
template <class Frontier>
bool Search(const Level& level, Arrangements& board, Visits& visits, Frontier frontier,
            std::vector<glm::ivec2>& swipes)
{
    const std::uint32_t root = visits.Add(board.Key(), 0, 0, board.hole).first;
    frontier.Push(root, visits[root], board.field);
    while (!frontier.Empty() && !visits.Full())
    {
        const std::uint32_t index = frontier.Pop();
        const Visit visit = visits[index];
        board.Load(*visit.key);
        for (std::uint8_t swipe = 0; swipe < MoveSolver::Swipes().size(); ++swipe)
        {
            const glm::ivec2 direction = MoveSolver::Swipes()[swipe];
            if (!board.field.IsMoveAlowed(visit.hole, direction)) continue;
            const glm::ivec2 hole = board.field.Move(visit.hole, direction);
            const auto [child, added] = visits.Add(board.Key(), index, swipe, hole);
            const bool solved = added && Solved(level, board.field);
            if (added && !solved) frontier.Push(child, visits[child], board.field);
            board.field.Move(hole, -direction);
            if (solved)
            {
                swipes = visits.SwipesTo(child);
                return true;
            }
        }
    }
    return false;
}

} // namespace

const std::vector<glm::ivec2>& MoveSolver::Swipes()
{
    static const std::vector<glm::ivec2> swipes{{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    return swipes;
}

MoveSolver::Solution MoveSolver::Solve(const Level& level, std::size_t stateBound)
{
    if (level.size.x > MAX_BOARD_SIDE || level.size.y > MAX_BOARD_SIDE)
        throw std::invalid_argument("MoveSolver: a board of " + std::to_string(level.size.x) + " x " +
                                    std::to_string(level.size.y) + " is past the largest board, " +
                                    std::to_string(MAX_BOARD_SIDE) + " x " + std::to_string(MAX_BOARD_SIDE));
    SharedCells cells;
    Arrangements board(level, cells);
    Solution solution;
    if (Solved(level, board.field))
    {
        solution.found = solution.exact = true;
        solution.states = 1;
        return solution;
    }
    if (board.hole.x < 0) return solution;

    Visits visits(stateBound);
    solution.found = solution.exact = Search(level, board, visits, Breadth(), solution.swipes);
    solution.states = visits.Count();
    if (!solution.found && visits.Full())
    {
        Visits more(stateBound);
        board.Load(*visits[0].key);
        solution.found = Search(level, board, more, Greedy(level), solution.swipes);
    }
    return solution;
}

} // namespace Pomora::Orevane

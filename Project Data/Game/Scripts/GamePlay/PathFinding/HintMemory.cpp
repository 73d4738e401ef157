#include "Project Data/Game/Scripts/GamePlay/PathFinding/HintMemory.h"

#include "Project Data/Game/Scripts/GamePlay/PathFinding/CellRecords.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/MoveSolver.h"

#include <algorithm>

namespace Pomora::Orevane
{

namespace
{

// Two bits a cell: the four cell types.
std::string Key(const PlayingField& field)
{
    std::string key(static_cast<std::size_t>(field.LengthX() * field.LengthZ() + 3) / 4, '\0');
    std::size_t k = 0;
    for (int x = 0; x < field.LengthX(); ++x)
        for (int z = 0; z < field.LengthZ(); ++z, ++k)
            key[k / 4] = static_cast<char>(key[k / 4] | static_cast<int>(field(x, z)->Type()) << (2 * (k % 4)));
    return key;
}

bool SameTables(const std::vector<Level::IntArray>& a, const std::vector<Level::IntArray>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const Level::IntArray& x, const Level::IntArray& y) { return x.ints == y.ints; });
}

// All a level is but its arrangement.
bool SameBoard(const Level& a, const Level& b)
{
    return a.isLevelCorrect == b.isLevelCorrect && a.needUpdateShuffle == b.needUpdateShuffle && a.size == b.size &&
           a.start == b.start && a.finish == b.finish && SameTables(a.items, b.items) &&
           SameTables(a.extraProps, b.extraProps);
}

std::uint8_t SwipeIndex(glm::ivec2 swipe)
{
    const std::vector<glm::ivec2>& swipes = MoveSolver::Swipes();
    return static_cast<std::uint8_t>(std::find(swipes.begin(), swipes.end(), swipe) - swipes.begin());
}

} // namespace

void HintMemory::Keep(const Level& level)
{
    if (keeping && SameBoard(board, level)) return;
    board = level;
    board.itemsShuffled.clear();
    keeping = true;
    answers.clear();
}

bool HintMemory::Holds(const Level& reached) const
{
    return keeping && SameBoard(board, reached);
}

std::optional<HintSolver::Hint> HintMemory::Known(const Level& reached) const
{
    std::optional<Best> best = Find(reached);
    if (!best || !best->settled) return std::nullopt;
    HintSolver::Hint hint;
    hint.found = true;
    hint.exact = best->exact;
    hint.swipes = std::move(best->line);
    return hint;
}

std::optional<std::vector<glm::ivec2>> HintMemory::Line(const Level& reached) const
{
    std::optional<Best> best = Find(reached);
    if (!best) return std::nullopt;
    return std::move(best->line);
}

std::optional<HintMemory::Best> HintMemory::Find(const Level& reached) const
{
    if (!Holds(reached) || answers.empty()) return std::nullopt;
    RecordBoard at(reached);
    const glm::ivec2 hole = at.field.FindEmptyCell();
    const auto own = answers.find(Key(at.field));
    if (own != answers.end() && own->second.exact)
    {
        std::optional<std::vector<glm::ivec2>> line = Follow(at.field, hole);
        if (line) return Best{std::move(*line), true, true};
    }

    // The shortest line through here or a neighbour, and the fewest any proved neighbour allows.
    std::uint64_t cap = own != answers.end() ? own->second.left : UINT64_MAX;
    int via = -1;
    std::int64_t fewest = 0;
    if (hole.x >= 0)
        for (int swipe = 0; swipe < 4; ++swipe)
        {
            const glm::ivec2 way = MoveSolver::Swipes()[static_cast<std::size_t>(swipe)];
            if (!at.field.IsMoveAlowed(hole, way)) continue;
            const glm::ivec2 moved = at.field.Move(hole, way);
            const auto next = answers.find(Key(at.field));
            at.field.Move(moved, -way);
            if (next == answers.end()) continue;
            if (next->second.exact) fewest = std::max<std::int64_t>(fewest, std::int64_t{next->second.left} - 1);
            if (next->second.left + 1ull < cap)
            {
                cap = next->second.left + 1ull;
                via = swipe;
            }
        }
    if (cap == UINT64_MAX) return std::nullopt;
    std::vector<glm::ivec2> line;
    glm::ivec2 from = hole;
    if (via >= 0)
    {
        line.push_back(MoveSolver::Swipes()[static_cast<std::size_t>(via)]);
        from = at.field.Move(hole, line.back());
    }
    std::optional<std::vector<glm::ivec2>> rest = Follow(at.field, from);
    if (!rest) return std::nullopt;
    line.insert(line.end(), rest->begin(), rest->end());
    const bool exact = static_cast<std::int64_t>(line.size()) <= fewest;
    return Best{std::move(line), exact, exact || (via < 0 && own->second.searched)};
}

std::optional<std::vector<glm::ivec2>> HintMemory::Follow(PlayingField& field, glm::ivec2 hole) const
{
    std::vector<glm::ivec2> line;
    for (auto entry = answers.find(Key(field)); entry != answers.end(); entry = answers.find(Key(field)))
    {
        if (entry->second.left == 0) return line;
        const glm::ivec2 swipe = MoveSolver::Swipes()[entry->second.swipe];
        // Each step's line is shorter than the one before, so this ends; a step the board
        // refuses would be a fault of the memory, never shown as a hint.
        if (!field.IsMoveAlowed(hole, swipe)) break;
        hole = field.Move(hole, swipe);
        line.push_back(swipe);
    }
    return std::nullopt;
}

void HintMemory::Record(const Level& reached, const HintSolver::Hint& hint)
{
    if (!hint.found || !Holds(reached)) return;
    if (answers.size() + hint.swipes.size() + 1 > CAPACITY) answers.clear();
    RecordBoard at(reached);
    glm::ivec2 hole = at.field.FindEmptyCell();
    const auto count = static_cast<std::uint32_t>(hint.swipes.size());
    // Of a line longer than the memory, its end: each arrangement's line runs on from it.
    const std::uint32_t from = count >= CAPACITY ? count + 1 - static_cast<std::uint32_t>(CAPACITY) : 0;
    for (std::uint32_t k = 0;; ++k)
    {
        // The end of any line is solved: none are fewer than none.
        if (k == count)
        {
            Put(Key(at.field), {0, 0, true, k == 0});
            return;
        }
        if (hole.x < 0 || !at.field.IsMoveAlowed(hole, hint.swipes[k])) return;
        if (k >= from) Put(Key(at.field), {count - k, SwipeIndex(hint.swipes[k]), hint.exact, k == 0});
        hole = at.field.Move(hole, hint.swipes[k]);
    }
}

// A line shorter than the one kept replaces it, and so does a proof of the same length; so
// along any line kept, each arrangement's is shorter than the one before it. A search that
// ends with the line kept settles it too.
void HintMemory::Put(const std::string& key, Entry entry)
{
    const auto [at, added] = answers.try_emplace(key, entry);
    if (added) return;
    Entry& kept = at->second;
    if (entry.left < kept.left || (entry.left == kept.left && entry.exact && !kept.exact))
        kept = entry;
    else if (entry.left == kept.left)
        kept.searched = kept.searched || entry.searched;
}

} // namespace Pomora::Orevane

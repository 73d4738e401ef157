/*
 * Builds the board's grid from a level's code tables and lets tiles slide over it. The grid is a
 * flat array of cell pointers, and every access by coordinates passes through one bounds-checked
 * index. A move exchanges two pointers and leaves the cell objects alone, so whoever reads the
 * field afterwards sees the new arrangement at once.
 */
#include "Project Data/Game/Scripts/GamePlay/PathFinding/PlayingField.h"

#include "Project Data/Game/Scripts/GamePlay/PathFinding/PathNode.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace Pomora::Orevane
{

namespace
{

std::int32_t CodeAt(const std::vector<Level::IntArray>& table, const char* name, int x, int z)
{
    // The casts turn a negative index into a huge one, so the same comparison rejects it.
    if (static_cast<std::size_t>(x) >= table.size() || static_cast<std::size_t>(z) >= table[x].ints.size())
        throw std::out_of_range(std::string("PlayingField: the level has no ") + name + "[" +
                                std::to_string(x) + "][" + std::to_string(z) + "]");
    return table[x].ints[z];
}

} // namespace

PlayingField::PlayingField(const Level& level, CellSource& cells)
{
    if (level.itemsShuffled.empty())
        throw std::out_of_range("PlayingField: the level's itemsShuffled has no entry");
    // The board takes its size from the table, not from level.size. The first column sets the
    // depth: a shorter later column throws in CodeAt, and the surplus of a longer one is ignored.
    lengthX = static_cast<int>(level.itemsShuffled.size());
    lengthZ = static_cast<int>(level.itemsShuffled[0].ints.size());
    playgroud.assign(static_cast<std::size_t>(lengthX) * lengthZ, nullptr);
    for (int x = 0; x < lengthX; ++x)
        for (int z = 0; z < lengthZ; ++z)
        {
            auto cellType = static_cast<CellType>(CodeAt(level.itemsShuffled, "itemsShuffled", x, z));
            auto extraProp = static_cast<ExtraProperty>(CodeAt(level.extraProps, "extraProps", x, z));
            (*this)(x, z) = &cells.TakeCell({x, z}, cellType, extraProp, level);
        }
}

std::size_t PlayingField::Index(int i, int j) const
{
    if (!Contains(i, j))
        throw std::out_of_range("PlayingField: (" + std::to_string(i) + ", " + std::to_string(j) +
                                ") is outside the " + std::to_string(lengthX) + " x " +
                                std::to_string(lengthZ) + " board");
    // Columns lie one after another: on a 4 x 3 board (2, 1) is element 2 * 3 + 1 = 7. Without the
    // check above, (0, 3) would silently give element 3, which is (1, 0).
    return static_cast<std::size_t>(i) * lengthZ + j;
}

PlayingField::Cell*& PlayingField::operator()(int i, int j)
{
    return playgroud[Index(i, j)];
}

PlayingField::Cell* PlayingField::operator()(int i, int j) const
{
    return playgroud[Index(i, j)];
}

PlayingField::Cell*& PlayingField::operator[](const Pathfinder::PathNode& node)
{
    return (*this)[node.Coords()];
}

PlayingField::Cell* PlayingField::operator[](const Pathfinder::PathNode& node) const
{
    return (*this)[node.Coords()];
}

bool PlayingField::IsMoveAlowed(glm::ivec2 emptyCellPosition, glm::ivec2 direction) const
{
    // With the hole at (2, 1) and a swipe of (1, 0), the tile at (1, 1) is the one to travel. At
    // the board's edge there is no such tile, and the lookup below would throw.
    glm::ivec2 from = emptyCellPosition - direction;
    if (!Contains(from.x, from.y)) return false;
    const Cell& tile = *(*this)[from];
    return (tile.Type() == CellType::Movable || tile.Type() == CellType::Rails) && !tile.IsMine() &&
           !tile.HasGoldBar();
}

// Does not ask IsMoveAlowed, so the caller has to do so first; a position off the board throws
// before anything is swapped.
glm::ivec2 PlayingField::Move(glm::ivec2 emptyCellPosition, glm::ivec2 direction)
{
    glm::ivec2 from = emptyCellPosition - direction;
    std::swap((*this)[from], (*this)[emptyCellPosition]);
    return from;
}

glm::ivec2 PlayingField::FindEmptyCell() const
{
    for (int x = 0; x < lengthX; ++x)
        for (int z = 0; z < lengthZ; ++z)
            if ((*this)(x, z)->Type() == CellType::Empty) return {x, z};
    // No cell has negative coordinates, so this cannot be mistaken for a found one.
    return {-1, -1};
}

// Writes one IntArray per column, filled by growing z, which is the layout the constructor reads.
// Only Type() goes in; gold bars and mine entrances are not recorded.
std::vector<Level::IntArray> ArrangementTable(const PlayingField& field)
{
    std::vector<Level::IntArray> table(static_cast<std::size_t>(field.LengthX()));
    for (int x = 0; x < field.LengthX(); ++x)
        for (int z = 0; z < field.LengthZ(); ++z)
            table[static_cast<std::size_t>(x)].ints.push_back(static_cast<std::int32_t>(field(x, z)->Type()));
    return table;
}

} // namespace Pomora::Orevane

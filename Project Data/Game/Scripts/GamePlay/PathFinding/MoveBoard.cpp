/*
 * Packs the cells that swipes can change into a short array of words, so that a search can copy
 * and alter arrangements without touching a field. The constructor reads the field once, numbers
 * the mobile cells column by column, and tables where each swipe's tile comes from. Initial and
 * Move then work on word arrays the caller provides, while Field writes one back over the single
 * field kept here.
 */
#include "Project Data/Game/Scripts/GamePlay/PathFinding/MoveBoard.h"

#include "Project Data/Game/Scripts/GamePlay/PathFinding/CellRecords.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/MoveSolver.h"

#include <algorithm>

namespace Pomora::Orevane
{

// The position is dropped: cells alike in type and extra property share one record, so a change to
// one would show in all of them.
PlayingField::Cell& MoveBoard::SharedCells::TakeCell(glm::ivec2, CellType cellType, ExtraProperty extraProp,
                                                     const Level&)
{
    return Record(cellType, extraProp);
}

PlayingField::Cell& MoveBoard::SharedCells::Record(CellType cellType, ExtraProperty extraProp)
{
    auto& record = records[{cellType, extraProp}];
    if (!record) record = std::make_unique<CellRecord>(glm::ivec2(0, 0), cellType, extraProp);
    return *record;
}

// The field draws its cells from `cells` while it is being built, so `cells` must stay declared
// before it.
MoveBoard::MoveBoard(const Level& level) : field(level, cells)
{
    // The solver bounds its steps by the level's size and reads cells from the field.
    width = std::max(0, std::min(level.size.x, field.LengthX()));
    depth = std::max(0, std::min(level.size.y, field.LengthZ()));
    const glm::ivec2 empty = field.FindEmptyCell();
    // Sized and strided by the field rather than the clipped extent, so CellAt can answer for any
    // position in the field.
    index.assign(static_cast<std::size_t>(field.LengthX()) * field.LengthZ(), NOWHERE);
    for (int x = 0; x < width; ++x)
        for (int z = 0; z < depth; ++z)
        {
            const PlayingField::Cell& cell = *field(x, z);
            const bool tile = (cell.Type() == CellType::Movable || cell.Type() == CellType::Rails) &&
                              !cell.IsMine() && !cell.HasGoldBar();
            if (!tile && glm::ivec2(x, z) != empty) continue;
            index[static_cast<std::size_t>(x) * field.LengthZ() + z] = Cells();
            mobile.push_back({x, z});
        }
    // 64 cells fit one word and 65 take two; at least one is kept even with no mobile cells.
    railWords = std::max(1, (Cells() + 63) / 64);
    hole = empty.x < 0 ? NOWHERE : CellAt(empty);
    for (int cell = 0; cell < Cells(); ++cell)
    {
        std::array<int, 4> around{};
        for (int swipe = 0; swipe < 4; ++swipe)
        {
            const glm::ivec2 step = MoveSolver::Swipes()[static_cast<std::size_t>(swipe)];
            // The tile travels by `step` into the hole, so it starts one step back.
            from.push_back(CellAt(Position(cell) - step));
            around[static_cast<std::size_t>(swipe)] = CellAt(Position(cell) + step);
        }
        neighbours.push_back(around);
    }
    // Taken now: Field writes every arrangement it is asked for over the level's own.
    laidOut.assign(static_cast<std::size_t>(Words()), Word{0});
    for (int cell = 0; cell < Cells(); ++cell)
        if (field[Position(cell)]->Type() == CellType::Rails) laidOut[cell / 64] |= Word{1} << (cell % 64);
    // NOWHERE survives the trip through the unsigned word: Hole casts it back to -1.
    laidOut[railWords] = static_cast<Word>(hole);
    palette[0] = hole == NOWHERE ? nullptr : field[empty];
    palette[1] = &cells.Record(CellType::Movable, ExtraProperty::Normal);
    palette[2] = &cells.Record(CellType::Rails, ExtraProperty::Normal);
}

int MoveBoard::CellAt(glm::ivec2 position) const
{
    if (position.x < 0 || position.y < 0 || position.x >= field.LengthX() || position.y >= field.LengthZ())
        return NOWHERE;
    return index[static_cast<std::size_t>(position.x) * field.LengthZ() + position.y];
}

void MoveBoard::Initial(Word* arrangement) const
{
    std::copy(laidOut.begin(), laidOut.end(), arrangement);
}

// With the hole at 3 and a rail tile at 70, bit 6 of word 1 is cleared, bit 3 of word 0 set, and
// the last word becomes 70. A plain tile changes only the last word.
void MoveBoard::Move(const Word* arrangement, int swipe, Word* after) const
{
    std::copy(arrangement, arrangement + Words(), after);
    const int empty = Hole(arrangement);
    const int tile = From(empty, swipe);
    if (Rail(arrangement, tile))
    {
        after[tile / 64] &= ~(Word{1} << (tile % 64));
        after[empty / 64] |= Word{1} << (empty % 64);
    }
    after[railWords] = static_cast<Word>(tile);
}

// The reference is to the one shared field, so the next call overwrites what it shows.
const PlayingField& MoveBoard::Field(const Word* arrangement)
{
    const int empty = Hole(arrangement);
    for (int cell = 0; cell < Cells(); ++cell)
        field[Position(cell)] = palette[cell == empty ? 0 : Rail(arrangement, cell) ? 2 : 1];
    return field;
}

} // namespace Pomora::Orevane

#pragma once

#include "Project Data/Game/Scripts/GamePlay/LevelSystem/Level.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/PlayingField.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Pomora::Orevane
{

// The part of a board that swipes change, packed small for the move search. Only the cells a
// tile or the hole can ever stand on take part; of them, an arrangement keeps which hold a
// rail tile (one bit each) and where the hole is. Plain tiles and the hole are alike to the
// completion check, so the rails alone decide whether an arrangement is solved.
class MoveBoard
{
public:
    using Word = std::uint64_t;
    static constexpr int NOWHERE = -1;

    explicit MoveBoard(const Level& level);
    MoveBoard(const MoveBoard&) = delete;
    MoveBoard& operator=(const MoveBoard&) = delete;

    bool HasHole() const { return hole != NOWHERE; }
    int Cells() const { return static_cast<int>(mobile.size()); }
    // Words of an arrangement: the rails mask, then the hole's cell.
    int Words() const { return railWords + 1; }
    int RailWords() const { return railWords; }
    glm::ivec2 Position(int cell) const { return mobile[static_cast<std::size_t>(cell)]; }
    // The mobile cell at a grid position, or NOWHERE.
    int CellAt(glm::ivec2 position) const;
    // The mobile cell a swipe's tile slides from when the hole is at `cell`, or NOWHERE.
    int From(int cell, int swipe) const { return from[static_cast<std::size_t>(cell) * 4 + swipe]; }
    // Mobile neighbours of a cell, NOWHERE where there is none.
    const std::array<int, 4>& Neighbours(int cell) const { return neighbours[static_cast<std::size_t>(cell)]; }

    // The arrangement the level lays out.
    void Initial(Word* arrangement) const;
    static bool Rail(const Word* arrangement, int cell) { return (arrangement[cell / 64] >> (cell % 64)) & 1u; }
    int Hole(const Word* arrangement) const { return static_cast<int>(arrangement[railWords]); }
    // The arrangement after the swipe; the swipe must be allowed (From is not NOWHERE).
    void Move(const Word* arrangement, int swipe, Word* after) const;

    // The board's field holding the arrangement, for the completion check.
    const PlayingField& Field(const Word* arrangement);
    // The field as the level lays it out until Field is asked; its fixed cells never change.
    const PlayingField& Fixed() const { return field; }
    // The extent the solver steps in: the level's size, within the field.
    int Width() const { return width; }
    int Depth() const { return depth; }

private:
    class SharedCells : public PlayingField::CellSource
    {
    public:
        PlayingField::Cell& TakeCell(glm::ivec2, CellType cellType, ExtraProperty extraProp,
                                     const Level&) override;
        PlayingField::Cell& Record(CellType cellType, ExtraProperty extraProp);

    private:
        std::map<std::pair<CellType, ExtraProperty>, std::unique_ptr<PlayingField::Cell>> records;
    };

    SharedCells cells;
    PlayingField field;
    std::vector<glm::ivec2> mobile;
    std::vector<int> index; // grid cell to mobile cell, NOWHERE for the rest
    std::vector<int> from;
    std::vector<std::array<int, 4>> neighbours;
    std::vector<Word> laidOut;
    int width = 0;
    int depth = 0;
    int hole = NOWHERE;
    int railWords = 0;
    std::array<PlayingField::Cell*, 3> palette{}; // hole, plain tile, rail tile
};

} // namespace Pomora::Orevane

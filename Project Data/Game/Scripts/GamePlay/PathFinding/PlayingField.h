#pragma once

#include "Project Data/Game/Scripts/GamePlay/LevelSystem/CellType.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/ExtraProperty.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/Level.h"

#include <glm/vec2.hpp>

#include <vector>

namespace Pathfinder
{
class PathNode;
}

namespace Pomora::Orevane
{

// The live grid of the board: element [x, z] is the cell standing there now. The field does
// not own its cells; they come from a cell source and stay the source's.
class PlayingField
{
public:
    // All the solver reads of a cell. The board's cell objects implement it; so do the plain
    // records of tests and tools.
    class Cell
    {
    public:
        virtual ~Cell() = default;
        virtual CellType Type() const = 0;
        virtual bool IsMine() const = 0;
        virtual bool HasGoldBar() const = 0;
    };

    // Hands out the cell for one grid position, taken, placed at (x, 0, z) and initialised
    // with the level's codes. Called column by column, and within a column by growing z.
    class CellSource
    {
    public:
        virtual ~CellSource() = default;
        virtual Cell& TakeCell(glm::ivec2 position, CellType cellType, ExtraProperty extraProp,
                               const Level& level) = 0;
    };

    PlayingField(const Level& level, CellSource& cells);

    int LengthX() const { return lengthX; }
    int LengthZ() const { return lengthZ; }

    Cell*& operator()(int i, int j);
    Cell* operator()(int i, int j) const;
    Cell*& operator[](glm::ivec2 coords) { return (*this)(coords.x, coords.y); }
    Cell* operator[](glm::ivec2 coords) const { return (*this)(coords.x, coords.y); }
    Cell*& operator[](const Pathfinder::PathNode& node);
    Cell* operator[](const Pathfinder::PathNode& node) const;

    // The move rules of the board. A swipe names the direction the tile travels: the tile
    // behind the hole, seen along the swipe, may slide into it when it is a Movable or Rails
    // tile without gold bar or mine entrance.
    bool IsMoveAlowed(glm::ivec2 emptyCellPosition, glm::ivec2 direction) const;
    // Swaps that tile and the hole; returns the hole's new position.
    glm::ivec2 Move(glm::ivec2 emptyCellPosition, glm::ivec2 direction);
    // The first Empty cell, column by column; (-1, -1) when there is none.
    glm::ivec2 FindEmptyCell() const;

private:
    bool Contains(int i, int j) const { return i >= 0 && i < lengthX && j >= 0 && j < lengthZ; }
    std::size_t Index(int i, int j) const;

    int lengthX = 0;
    int lengthZ = 0;
    std::vector<Cell*> playgroud;
};

// The cell types the field holds now, as a level's itemsShuffled table: a board taken back to
// the level it now stands for.
std::vector<Level::IntArray> ArrangementTable(const PlayingField& field);

} // namespace Pomora::Orevane

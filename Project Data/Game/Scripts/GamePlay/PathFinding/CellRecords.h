#pragma once

#include "Project Data/Game/Scripts/GamePlay/PathFinding/PlayingField.h"

#include <deque>
#include <utility>

namespace Pomora::Orevane
{

// A plain cell: its codes and nothing else.
class CellRecord : public PlayingField::Cell
{
public:
    CellRecord(glm::ivec2 position, CellType type, ExtraProperty extraProp)
        : position(position), type(type), extraProp(extraProp)
    {
    }

    CellType Type() const override { return type; }
    bool IsMine() const override { return extraProp == ExtraProperty::Mine; }
    bool HasGoldBar() const override { return extraProp == ExtraProperty::Gold; }

    glm::ivec2 position; // where the record was placed when the field was built
    CellType type;
    ExtraProperty extraProp;
};

// A cell source that makes one record per cell and keeps them, in the order they were taken.
class CellRecords : public PlayingField::CellSource
{
public:
    CellRecords() = default;
    CellRecords(const CellRecords&) = delete;
    CellRecords& operator=(const CellRecords&) = delete;

    PlayingField::Cell& TakeCell(glm::ivec2 position, CellType cellType, ExtraProperty extraProp,
                                 const Level&) override
    {
        return records.emplace_back(position, cellType, extraProp);
    }

    const std::deque<CellRecord>& Taken() const { return records; }

private:
    std::deque<CellRecord> records;
};

// A level together with a playing field of plain records, for tools and tests.
class RecordBoard
{
public:
    explicit RecordBoard(Level levelToPlay) : level(std::move(levelToPlay)), field(level, cells) {}
    RecordBoard(const RecordBoard&) = delete;
    RecordBoard& operator=(const RecordBoard&) = delete;

    Level level;
    CellRecords cells;
    PlayingField field;
};

} // namespace Pomora::Orevane

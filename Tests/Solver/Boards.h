#pragma once

// Boards drawn as text. One string per row, the top row (largest z) first, one token per
// cell separated by spaces:
//   .  hole      m  movable     r  rails      s  static
//   g  rails with a gold bar    x  rails with a mine entrance    G  static with a gold bar

#include "Project Data/Game/Scripts/GamePlay/LevelSystem/Level.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/CellRecords.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/Path.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/PathFinder.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/PathNode.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/PlayingField.h"

#include <algorithm>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Boards
{

using namespace Pomora::Orevane;

inline Level MakeLevel(const std::vector<std::string>& rows, glm::ivec2 start, glm::ivec2 finish)
{
    std::vector<std::vector<std::string>> tokens;
    for (const std::string& row : rows)
    {
        std::istringstream in(row);
        tokens.emplace_back(std::istream_iterator<std::string>(in), std::istream_iterator<std::string>());
    }
    const int depth = static_cast<int>(rows.size());
    const int width = static_cast<int>(tokens.at(0).size());
    Level level;
    level.size = {width, depth};
    level.start = start;
    level.finish = finish;
    level.itemsShuffled.resize(width);
    level.extraProps.resize(width);
    for (int x = 0; x < width; ++x)
        for (int z = 0; z < depth; ++z)
        {
            const std::string& token = tokens.at(depth - 1 - z).at(x);
            const std::string codes = ".mrsgxG";
            const int types[] = {0, 1, 2, 3, 2, 2, 3};
            const int extras[] = {0, 0, 0, 0, 1, 2, 1};
            const std::size_t k = codes.find(token.at(0));
            if (token.size() != 1 || k == std::string::npos)
                throw std::invalid_argument("unknown board token " + token);
            level.itemsShuffled[x].ints.push_back(types[k]);
            level.extraProps[x].ints.push_back(extras[k]);
        }
    level.items = level.itemsShuffled;
    return level;
}

// Small random boards of every kind of cell, sides of 2 to `largest`, some with the tunnel,
// many unsolvable; plain breadth-first search is the yardstick for the guided search's fewest
// swipes.
inline Level RandomLevel(std::mt19937& random, int largest = 4)
{
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const int width = 2 + below(largest - 1), depth = 2 + below(largest - 1);
    Level level;
    level.size = {width, depth};
    level.itemsShuffled.assign(width, Level::IntArray{std::vector<std::int32_t>(depth, 1)});
    level.extraProps.assign(width, Level::IntArray{std::vector<std::int32_t>(depth, 0)});
    std::vector<glm::ivec2> cells;
    for (int x = 0; x < width; ++x)
        for (int z = 0; z < depth; ++z)
            cells.push_back({x, z});
    std::shuffle(cells.begin(), cells.end(), random);
    auto set = [&](glm::ivec2 c, int type, int extra)
    {
        level.itemsShuffled[c.x].ints[c.y] = type;
        level.extraProps[c.x].ints[c.y] = extra;
    };
    set(cells[0], 0, 0);
    for (std::size_t i = 1; i < cells.size(); ++i)
    {
        const int kind = below(20);
        set(cells[i], kind < 10 ? 2 : kind < 16 ? 1 : 3, 0);
        if (kind == 0 || kind == 1) set(cells[i], 2, 1);
    }
    if (below(3) == 0 && cells.size() > 4)
        for (std::size_t i : {1u, 2u})
            set(cells[i], below(4) ? 2 : 3, 2);
    level.start = cells[1 + below(static_cast<int>(cells.size()) - 1)];
    do
        level.finish = cells[below(static_cast<int>(cells.size()))];
    while (level.finish == level.start);
    level.items = level.itemsShuffled;
    return level;
}

// Random legal swipes that never solve the board, as a player who has not won yet made them.
inline std::vector<glm::ivec2> Wander(const Level& level, int swipes, std::mt19937& random)
{
    RecordBoard board(level);
    glm::ivec2 hole = board.field.FindEmptyCell();
    Pathfinder::Path route;
    std::vector<glm::ivec2> walk;
    for (int step = 0; step < swipes; ++step)
    {
        std::vector<glm::ivec2> allowed;
        for (glm::ivec2 swipe : std::vector<glm::ivec2>{{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
        {
            if (!board.field.IsMoveAlowed(hole, swipe)) continue;
            const glm::ivec2 moved = board.field.Move(hole, swipe);
            if (!PathFinder::IsLevelCompleted(board.level, board.field, route)) allowed.push_back(swipe);
            board.field.Move(moved, -swipe);
        }
        if (allowed.empty()) break;
        walk.push_back(allowed[random() % allowed.size()]);
        hole = board.field.Move(hole, walk.back());
    }
    return walk;
}

// The level standing as the swipes leave it.
inline Level After(const Level& level, const std::vector<glm::ivec2>& swipes)
{
    RecordBoard board(level);
    glm::ivec2 hole = board.field.FindEmptyCell();
    for (glm::ivec2 swipe : swipes)
        hole = board.field.Move(hole, swipe);
    Level reached = level;
    reached.itemsShuffled = ArrangementTable(board.field);
    return reached;
}

// A board drawn as text, with its playing field of plain records.
struct Board : RecordBoard
{
    Board(const std::vector<std::string>& rows, glm::ivec2 start, glm::ivec2 finish)
        : RecordBoard(MakeLevel(rows, start, finish))
    {
    }

    bool Check(Pathfinder::Path& route) const { return PathFinder::IsLevelCompleted(level, field, route); }
    bool Enumerate(Pathfinder::Path& route) const { return PathFinder::EnumerateRoutes(level, field, route); }
};

inline std::string Text(glm::ivec2 c)
{
    return std::to_string(c.x) + "," + std::to_string(c.y);
}

// "x,z x,z ...", first node first.
inline std::string Text(const Pathfinder::Path& path)
{
    std::string text;
    for (int i = 0; i < path.Count(); ++i)
        text.append(i ? " " : "").append(Text(path[i].Coords()));
    return text;
}

inline std::string Text(const std::vector<glm::vec3>& positions)
{
    std::string text;
    for (const glm::vec3& p : positions)
        text.append(text.empty() ? "" : " ")
            .append(Text({static_cast<int>(p.x), static_cast<int>(p.z)}))
            .append(p.y == 0.0f ? "" : "!");
    return text;
}

inline std::vector<std::string> CandidateTexts()
{
    std::vector<std::string> texts;
    for (const Pathfinder::Path& path : PathFinder::Candidates())
        texts.push_back(Text(path));
    return texts;
}

// The candidates of the last check as a sorted list, to compare checks that order them apart.
inline std::vector<std::string> SortedCandidateTexts()
{
    std::vector<std::string> texts = CandidateTexts();
    std::sort(texts.begin(), texts.end());
    return texts;
}

} // namespace Boards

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

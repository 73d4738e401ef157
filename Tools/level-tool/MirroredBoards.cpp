/*
 * Gives a board and its mirror images one common text key by writing the board out under each of
 * the four flips and keeping the smallest text. Flipping a board only changes which of the four
 * texts comes from which flip, so the smallest stays the same.
 */
#include "Tools/level-tool/MirroredBoards.h"

#include <algorithm>

namespace LevelTool
{

using Pomora::Orevane::Level;

namespace
{

std::string Key(const Level& level, bool flipX, bool flipZ)
{
    const glm::ivec2 size = level.size;
    auto place = [&](glm::ivec2 c) { return glm::ivec2(flipX ? size.x - 1 - c.x : c.x, flipZ ? size.y - 1 - c.y : c.y); };
    // A cell outside a table that is too short gives -1, which the key writes as '/', the
    // character before '0'.
    auto code = [](const std::vector<Level::IntArray>& table, glm::ivec2 c)
    {
        return static_cast<std::size_t>(c.x) < table.size() &&
                       static_cast<std::size_t>(c.y) < table[static_cast<std::size_t>(c.x)].ints.size()
                   ? table[static_cast<std::size_t>(c.x)].ints[static_cast<std::size_t>(c.y)]
                   : -1;
    };
    // The size leads the key, so boards of different shape with the same run of cells stay apart.
    std::string key = std::to_string(size.x) + "x" + std::to_string(size.y);
    for (glm::ivec2 c : {place(level.start), place(level.finish)})
        key += " " + std::to_string(c.x) + "," + std::to_string(c.y);
    key += " ";
    for (int x = 0; x < size.x; ++x)
        for (int z = 0; z < size.y; ++z)
        {
            const glm::ivec2 from = place({x, z}); // mirroring is its own inverse
            key += static_cast<char>('0' + code(level.itemsShuffled, from));
            key += static_cast<char>('0' + code(level.extraProps, from));
        }
    return key;
}

} // namespace

std::string MirroredBoardKey(const Level& level)
{
    return std::min({Key(level, false, false), Key(level, true, false), Key(level, false, true),
                     Key(level, true, true)});
}

} // namespace LevelTool

#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace Pomora::Orevane
{

// The largest board along either side. Far above any shipped level, and small enough that a
// phone builds, checks and solves it without a pause; the loader, the generator and the move
// solver all refuse a board past it.
constexpr std::int32_t MAX_BOARD_SIDE = 12;

// One authored board. Tables run along x outside and z inside: the code of the cell at
// (x, z) is itemsShuffled[x].ints[z]. A grid coordinate keeps z in its second component.
class Level
{
public:
    struct IntArray
    {
        std::vector<std::int32_t> ints;
    };

    bool isLevelCorrect = false;
    bool needUpdateShuffle = false;
    glm::ivec2 size{0, 0};
    std::vector<IntArray> items;
    std::vector<IntArray> itemsShuffled;
    std::vector<IntArray> extraProps;
    glm::ivec2 start{0, 0};
    glm::ivec2 finish{0, 0};
};

} // namespace Pomora::Orevane

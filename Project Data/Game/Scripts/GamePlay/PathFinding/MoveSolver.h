#pragma once

#include "Project Data/Game/Scripts/GamePlay/LevelSystem/Level.h"

#include <glm/vec2.hpp>

#include <cstddef>
#include <memory>
#include <vector>

namespace Pomora::Orevane
{

// Finds swipes that take a level from its shuffled arrangement to a solved one, under the
// board's move rules and the path finder's completion check. The search is guided by a lower
// bound on the swipes still needed and proves its answer the fewest; past the state bound it
// goes on greedily and what it finds is only an upper bound.
class MoveSolver
{
public:
    struct Solution
    {
        bool found = false;             // swipes reach a solved arrangement
        bool exact = false;             // and no shorter sequence exists
        std::vector<glm::ivec2> swipes; // the direction each tile travels, as a swipe names it
        std::size_t states = 0;         // arrangements the exact search visited
    };

    // A board past MAX_BOARD_SIDE is refused with std::invalid_argument.
    static Solution Solve(const Level& level, std::size_t stateBound);
    // The same, given a line already known to solve the board: only shorter ones are searched
    // for, the search stops once none can be (the known line is then proved the fewest), and
    // past the bound the shortest line met is the answer, never a longer one.
    static Solution Solve(const Level& level, std::size_t stateBound, const std::vector<glm::ivec2>& known);
    // The same answer's length by plain breadth-first search: slower, and the yardstick the
    // guided search is held to.
    static Solution SolveBreadthFirst(const Level& level, std::size_t stateBound);

    // The guided search of Solve, advanced a budget of arrangements expanded at a time, so that
    // where there are no threads it can run a slice a frame; its answer is Solve's to the swipe.
    class Sliced
    {
    public:
        // Throws as Solve does; `known` is copied.
        Sliced(const Level& level, std::size_t stateBound, const std::vector<glm::ivec2>* known = nullptr);
        Sliced(const Sliced&) = delete;
        Sliced& operator=(const Sliced&) = delete;
        ~Sliced();
        // True once the answer is in.
        bool Advance(std::size_t budget);
        // Once Advance has returned true.
        const Solution& Answer() const;

        class Passes;

    private:
        std::unique_ptr<Passes> passes;
    };

    // The four swipe directions, in the order the search tries them: right, left, up, down.
    static const std::vector<glm::ivec2>& Swipes();
};

} // namespace Pomora::Orevane

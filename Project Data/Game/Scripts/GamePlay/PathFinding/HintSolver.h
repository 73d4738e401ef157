#pragma once

#include "Project Data/Game/Scripts/GamePlay/LevelSystem/Level.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/MoveSolver.h"

#include <glm/vec2.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Pomora::Orevane
{

// The next swipe towards a solved board from wherever a player stands, and how many swipes
// are left. The fewest are searched for within a state bound; past it the line is the known
// line if one was given, the best the greedy searches find, or else the way back over the
// player's own swipes and on along the start's solution, which always exists when the start is
// solvable.
class HintSolver
{
public:
    // Found, exact (the fewest), the swipes as the tiles travel, and the states searched.
    using Hint = MoveSolver::Solution;

    static constexpr std::size_t STATE_BOUND = 30000;
    // The start's own solution is searched as the level tool proves a level.
    static constexpr std::size_t START_BOUND = 400000;

    // From the level's itemsShuffled after the swipes played there, each of which must be
    // allowed where it was made (std::invalid_argument otherwise, and for a board past
    // MAX_BOARD_SIDE). `startLine` is the start's solution when the caller has it already;
    // `known`, a line known to solve the board from where the swipes lead, caps the search.
    static Hint Solve(const Level& level, const std::vector<glm::ivec2>& played,
                      std::size_t stateBound = STATE_BOUND, const std::vector<glm::ivec2>* startLine = nullptr,
                      const std::vector<glm::ivec2>* known = nullptr);

    // Solve's steps (the search from where the swipes lead, then the start's own if need be)
    // advanced a budget of arrangements expanded at a time, so that where there are no threads
    // a hint can be searched a slice a frame; its answer is Solve's to the swipe.
    class Sliced
    {
    public:
        // Throws as Solve does; the lines given are copied.
        Sliced(const Level& level, const std::vector<glm::ivec2>& played, std::size_t stateBound = STATE_BOUND,
               const std::vector<glm::ivec2>* startLine = nullptr, const std::vector<glm::ivec2>* known = nullptr);
        // True once the answer is in.
        bool Advance(std::size_t budget);
        // Once Advance has returned true.
        const Hint& Answer() const { return hint; }

    private:
        void Finish(const std::vector<glm::ivec2>& start);

        Level level;
        std::vector<glm::ivec2> line; // the swipes played, round trips left out
        std::optional<std::vector<glm::ivec2>> startLine;
        bool capped;
        std::optional<MoveSolver::Sliced> reachedSearch, startSearch;
        Hint hint;
        bool done = false;
    };

    // One line for a log: the next swipe and the swipes left, and whether they are the fewest.
    static std::string Text(const Hint& hint);
};

} // namespace Pomora::Orevane

#pragma once

#include "Project Data/Game/Scripts/GamePlay/LevelSystem/Level.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/HintSolver.h"

#include <glm/vec2.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Pomora::Orevane
{

class PlayingField;

// The answers the hints of one level have found, by arrangement. The rest of a fewest line is
// itself a fewest line, so every arrangement along an answer is answered with it; and since a
// swipe can always be taken back, an answer one swipe away caps the answer here at one more
// and, when it is proved, bounds it from below at one fewer. Rail tiles are alike and gold
// bars and mines never move, so an arrangement is its table of cell types. A search that
// passed its bound from an arrangement would only find the same line again there, unless a
// shorter line has been kept one swipe away since.
class HintMemory
{
public:
    // Arrangements kept; past it the memory starts again, so it never grows without end.
    static constexpr std::size_t CAPACITY = std::size_t{1} << 14;

    // The level whose answers are kept. Another level's answers are forgotten; this one's hold
    // from any start, a restart's among them.
    void Keep(const Level& level);
    // The line from the arrangement `reached` stands at, when what is kept settles it: proved
    // the fewest, or as good as a search from there could find.
    std::optional<HintSolver::Hint> Known(const Level& reached) const;
    // The shortest line kept from there, its own or one through an arrangement a swipe away.
    std::optional<std::vector<glm::ivec2>> Line(const Level& reached) const;
    // An answer searched for from `reached`, with every arrangement along its line.
    void Record(const Level& reached, const HintSolver::Hint& hint);

    std::size_t Size() const { return answers.size(); }

private:
    struct Entry
    {
        std::uint32_t left = 0;  // swipes of the line from here
        std::uint8_t swipe = 0;  // its first, as an index into MoveSolver::Swipes(); none when left is 0
        bool exact = false;      // no line is shorter
        bool searched = false;   // the line a search from here ended with
    };
    struct Best
    {
        std::vector<glm::ivec2> line;
        bool exact = false;
        bool settled = false; // nothing a search could find here is shorter
    };

    bool Holds(const Level& reached) const;
    std::optional<Best> Find(const Level& reached) const;
    // The line kept from the arrangement the field holds, the hole at `hole`; the field is
    // left where the line ends.
    std::optional<std::vector<glm::ivec2>> Follow(PlayingField& field, glm::ivec2 hole) const;
    void Put(const std::string& key, Entry entry);

    Level board; // the level kept, without an arrangement
    bool keeping = false;
    std::unordered_map<std::string, Entry> answers;
};

} // namespace Pomora::Orevane

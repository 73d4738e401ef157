#pragma once

// The commands of the level tool and what they share.

#include "Project Data/Game/Scripts/GamePlay/LevelSystem/ExtraProperty.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/Level.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <map>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace LevelTool
{

enum ExitCode
{
    EXIT_PASS = 0,
    EXIT_FAIL = 1,
    EXIT_BAD_FILE = 2,
    EXIT_USAGE = 64,
    EXIT_INTERNAL = 70, // a fault of the tool itself
};

struct Streams
{
    std::ostream& out;
    std::ostream& err;
};

class UsageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// "--name value" options, "--name" switches and the remaining words, in order.
class Options
{
public:
    Options(const std::vector<std::string>& args, const std::set<std::string>& valued,
            const std::set<std::string>& switches);

    bool Has(const std::string& name) const { return values.count(name) > 0; }
    std::string Text(const std::string& name, const std::string& fallback) const;
    std::int64_t Number(const std::string& name, std::int64_t fallback, std::int64_t min,
                        std::int64_t max) const;
    const std::vector<std::string>& Words() const { return words; }
    // The single word the command works on.
    const std::string& File() const;

private:
    std::map<std::string, std::string> values;
    std::vector<std::string> words;
};

// The default number of board states a move search may visit.
constexpr std::int64_t DEFAULT_STATE_BOUND = 400000;

std::string CoordText(glm::ivec2 coords);
std::string PositionsText(const std::vector<glm::vec3>& positions);
char SwipeLetter(glm::ivec2 direction);
std::string SwipesText(const std::vector<glm::ivec2>& swipes);
// Reads the level file; on a fault, writes why to err and answers false.
bool ReadLevel(const std::string& file, Streams io, Pomora::Orevane::Level& level);
// Seeds the path finder's random pick, so every run of the tool answers alike.
void SeedPathFinder();

int CountExtra(const Pomora::Orevane::Level& level, Pomora::Orevane::ExtraProperty extra);

int Routes(const std::vector<std::string>& args, Streams io);
int Count(const std::vector<std::string>& args, Streams io);
int Tiles(const std::vector<std::string>& args, Streams io);
int Solve(const std::vector<std::string>& args, Streams io);
int Hint(const std::vector<std::string>& args, Streams io);
int Verify(const std::vector<std::string>& args, Streams io);
int Generate(const std::vector<std::string>& args, Streams io);

} // namespace LevelTool

#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelFile.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelsDatabase.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/CellRecords.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/MoveSolver.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/PathFinder.h"
#include "Tools/level-tool/Commands.h"

#include <fstream>
#include <iomanip>
#include <sstream>

namespace LevelTool
{

using namespace Pomora::Orevane;
namespace fs = std::filesystem;

namespace
{

struct Row
{
    std::string file;
    std::string size = "-";
    int gold = 0;
    int mines = 0;
    std::string moves = "-";
    std::string result;
    std::string fault; // why the file is no level, when it is not
};

bool Solved(const RecordBoard& board)
{
    Pathfinder::Path route;
    return PathFinder::IsLevelCompleted(board.level, board.field, route);
}

// Plays the swipes as the board would, checking after every move as the board does.
std::string Replay(const Level& level, const std::vector<glm::ivec2>& swipes)
{
    RecordBoard board(level);
    glm::ivec2 hole = board.field.FindEmptyCell();
    for (std::size_t k = 0; k < swipes.size(); ++k)
    {
        if (!board.field.IsMoveAlowed(hole, swipes[k]))
            return "swipe " + std::to_string(k + 1) + " is not allowed";
        hole = board.field.Move(hole, swipes[k]);
        if (Solved(board) != (k + 1 == swipes.size()))
            return k + 1 == swipes.size() ? "not solved after the last swipe"
                                          : "solved early, after swipe " + std::to_string(k + 1);
    }
    return "";
}

Row Check(const fs::path& file, const std::string& label, std::size_t bound)
{
    Row row{label};
    Level level;
    std::ostringstream why;
    if (!ReadLevel(file.string(), Streams{why, why}, level))
    {
        row.fault = why.str().substr(0, why.str().size() - 1);
        row.result = "invalid file: " + row.fault;
        return row;
    }
    row.size = std::to_string(level.size.x) + "x" + std::to_string(level.size.y);
    row.gold = CountExtra(level, ExtraProperty::Gold);
    row.mines = CountExtra(level, ExtraProperty::Mine);
    if (!level.isLevelCorrect)
    {
        row.result = "not marked correct";
        return row;
    }
    if (Solved(RecordBoard(level)))
    {
        row.result = "solved at start";
        return row;
    }
    const MoveSolver::Solution solution = MoveSolver::Solve(level, bound);
    if (!solution.found)
    {
        row.result = solution.states < bound ? "unsolvable"
                                             : "no solution within " + std::to_string(bound) + " states";
        return row;
    }
    row.moves = (solution.exact ? "" : "<=") + std::to_string(solution.swipes.size());
    const std::string fault = Replay(level, solution.swipes);
    row.result = fault.empty() ? "ok" : fault;
    return row;
}

void Print(const std::vector<Row>& rows, std::ostream& out)
{
    std::size_t width = 4;
    for (const Row& row : rows)
        width = std::max(width, row.file.size());
    auto line = [&](const std::string& index, const std::string& file, const std::string& size,
                    const std::string& gold, const std::string& mines, const std::string& moves,
                    const std::string& result)
    {
        out << std::right << std::setw(3) << index << "  " << std::left << std::setw(static_cast<int>(width))
            << file << "  " << std::setw(5) << size << " " << std::right << std::setw(4) << gold << " "
            << std::setw(5) << mines << " " << std::setw(5) << moves << "  " << result << "\n";
    };
    line("#", "file", "size", "gold", "mines", "moves", "result");
    for (std::size_t i = 0; i < rows.size(); ++i)
        line(std::to_string(i + 1), rows[i].file, rows[i].size, std::to_string(rows[i].gold),
             std::to_string(rows[i].mines), rows[i].moves, rows[i].result);
}

// A file that holds a JSON list is a levels database; anything else is read as a level.
bool IsDatabase(const fs::path& file)
{
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return false;
    std::ifstream in(file, std::ios::binary);
    char first = 0;
    return static_cast<bool>(in >> first) && first == '[';
}

} // namespace

int Verify(const std::vector<std::string>& args, Streams io)
{
    const Options options(args, {"--bound"}, {});
    const auto bound = static_cast<std::size_t>(options.Number("--bound", DEFAULT_STATE_BOUND, 1, 100000000));
    const fs::path target = options.File();
    std::vector<fs::path> files{target};
    if (IsDatabase(target))
    {
        try
        {
            files = LevelsDatabase::LevelFiles(target);
        }
        catch (const LevelFileError& error)
        {
            io.err << error.what() << "\n";
            return EXIT_BAD_FILE;
        }
    }

    SeedPathFinder();
    std::vector<Row> rows;
    int failed = 0;
    bool unreadable = false;
    for (const fs::path& file : files)
    {
        const std::string label = files.size() == 1 && file == target
                                      ? file.filename().string()
                                      : file.lexically_relative(target.parent_path()).string();
        rows.push_back(Check(file, label, bound));
        failed += rows.back().result != "ok";
        // Said on its own line too, as every command says a file it cannot read.
        if (!rows.back().fault.empty()) io.err << rows.back().fault << "\n";
        unreadable = unreadable || !rows.back().fault.empty();
    }
    Print(rows, io.out);
    io.out << rows.size() << (rows.size() == 1 ? " level, " : " levels, ")
           << (failed ? std::to_string(failed) + " failed" : "all pass") << "\n";
    return unreadable ? EXIT_BAD_FILE : failed ? EXIT_FAIL : EXIT_PASS;
}

} // namespace LevelTool

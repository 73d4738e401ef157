/*
 * Checks one level, or the levels of a database, and reports a row for each along with how the
 * difficulty climbs. Verify first compares the boards with each other, since a single check sees
 * one file only. It then runs Check on each file through RunForked; a Row travels back as text,
 * written by Pack and read by Unpack. The rows are printed, and the proved fewest swipes of the
 * passing levels go into the curve. The exit code puts an unreadable file before a failed level or
 * a missed target.
 */
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelFile.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelsDatabase.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/CellRecords.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/MoveSolver.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/PathFinder.h"
#include "Tools/level-tool/Commands.h"
#include "Tools/level-tool/DifficultyCurve.h"
#include "Tools/level-tool/ForkedWork.h"
#include "Tools/level-tool/LevelGenerator.h"
#include "Tools/level-tool/MirroredBoards.h"

#include <fstream>
#include <iomanip>
#include <map>
#include <sstream>

namespace LevelTool
{

using namespace Pomora::Orevane;
namespace fs = std::filesystem;

namespace
{

// What one check found. The defaults are what gets printed for values that a check stopped too
// early to learn. Pack and Unpack rely on the order of these fields, so a change here has to be
// made in both.
struct Row
{
    std::string file;
    std::string size = "-";
    int gold = 0;
    int mines = 0;
    std::string moves = "-";
    std::string routes = "-";
    std::string result;
    std::string fault; // why the file is no level, when it is not
    int fewest = -1;   // proved fewest swipes, -1 when not known
};

// The route found is dropped; only whether there is one matters here.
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
        // The board must be unsolved after each swipe but the last, and solved after that one.
        // With three swipes, a board solved after the second compares true with false and is
        // reported as solved early. An empty list of swipes passes without a look at the board.
        if (Solved(board) != (k + 1 == swipes.size()))
            return k + 1 == swipes.size() ? "not solved after the last swipe"
                                          : "solved early, after swipe " + std::to_string(k + 1);
    }
    return "";
}

// A row as text and back, to come home from another process.
std::string Pack(const Row& row)
{
    std::string text;
    // Each field is preceded by its length, so it may hold colons, spaces or line breaks: "4x4"
    // becomes "3:4x4" and an empty fault becomes "0:".
    for (const std::string& field :
         {row.file, row.size, std::to_string(row.gold), std::to_string(row.mines), row.moves, row.routes, row.result,
          row.fault, std::to_string(row.fewest)})
        text += std::to_string(field.size()) + ":" + field;
    return text;
}

// Reads only what Pack wrote; text with fewer than nine fields makes at() throw.
Row Unpack(const std::string& text)
{
    std::vector<std::string> fields;
    for (std::size_t at = 0; at < text.size();)
    {
        // In "3:4x40:" the first colon is at 1 and the size is 3, so "4x4" is taken and reading
        // goes on at 5. There the size is 0, which adds an empty field and ends at 7.
        const std::size_t colon = text.find(':', at);
        const std::size_t size = std::stoul(text.substr(at, colon - at));
        fields.push_back(text.substr(colon + 1, size));
        at = colon + 1 + size;
    }
    Row row{fields.at(0), fields.at(1), std::stoi(fields.at(2)), std::stoi(fields.at(3)), fields.at(4), fields.at(5),
            fields.at(6), fields.at(7), std::stoi(fields.at(8))};
    return row;
}

// "" when the level's board is new, else which earlier level it repeats. Unreadable and
// unmarked levels are told as such by their check and never count as a board.
std::vector<std::string> Repeats(const std::vector<fs::path>& files)
{
    std::map<std::string, std::size_t> seen;
    std::vector<std::string> repeats;
    for (const fs::path& file : files)
    {
        Level level;
        // Messages are thrown away here because Check reads the file again and reports them.
        std::ostringstream ignored;
        repeats.emplace_back();
        if (!ReadLevel(file.string(), Streams{ignored, ignored}, level) || !level.isLevelCorrect) continue;
        // The entry for this file is already in the list, so its size is the level's number
        // counted from 1. emplace leaves an existing key alone, so a third copy is reported
        // against the first level, not the second.
        const auto [twin, first] = seen.emplace(MirroredBoardKey(level), repeats.size());
        if (!first)
            repeats.back() = "the same board as level " + std::to_string(twin->second) + ", or its mirror image";
    }
    return repeats;
}

// The cheap checks come first and the search last. The first one that fails fills in the result
// and returns, leaving the later columns at their defaults.
Row Check(const fs::path& file, const std::string& label, std::size_t bound, const std::string& repeat)
{
    Row row{label};
    Level level;
    std::ostringstream why;
    if (!ReadLevel(file.string(), Streams{why, why}, level))
    {
        // Cuts the line break that ReadLevel puts after the message, so that the fault fits in a
        // table row.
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
    if (!repeat.empty())
    {
        row.result = repeat;
        return row;
    }
    // Has to come before the search: Replay looks at the board only after a swipe, so it would not
    // notice a level that starts out solved.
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
    // Routes are counted on the board the swipes leave, so they mean something only when the
    // replay held.
    if (fault.empty()) row.routes = Pathfinder::RouteCountText(RoutesAfter(level, solution.swipes));
    // A failed replay outranks a missing proof. A level whose solution works still fails when the
    // search could not show it to be the shortest.
    row.result = !fault.empty()     ? fault
                 : !solution.exact ? "fewest swipes not proved within " + std::to_string(bound) + " states"
                                   : "ok";
    // Set for passing levels only, which keeps unproved counts out of the difficulty curve.
    if (row.result == "ok") row.fewest = static_cast<int>(solution.swipes.size());
    return row;
}

void Print(const std::vector<Row>& rows, std::ostream& out)
{
    // Starts at the width of the heading "file", so the column is never narrower than its title.
    std::size_t width = 4;
    for (const Row& row : rows)
        width = std::max(width, row.file.size());
    auto line = [&](const std::string& index, const std::string& file, const std::string& size,
                    const std::string& gold, const std::string& mines, const std::string& moves,
                    const std::string& routes, const std::string& result)
    {
        out << std::right << std::setw(3) << index << "  " << std::left << std::setw(static_cast<int>(width))
            << file << "  " << std::setw(5) << size << " " << std::right << std::setw(4) << gold << " "
            << std::setw(5) << mines << " " << std::setw(5) << moves << " " << std::setw(6) << routes << "  "
            << result << "\n";
    };
    line("#", "file", "size", "gold", "mines", "moves", "routes", "result");
    for (std::size_t i = 0; i < rows.size(); ++i)
        line(std::to_string(i + 1), rows[i].file, rows[i].size, std::to_string(rows[i].gold),
             std::to_string(rows[i].mines), rows[i].moves, rows[i].routes, rows[i].result);
}

// The difficulty curve as a Markdown table, for the README; faults follow it.
void PrintTable(const std::vector<Row>& rows, std::ostream& out)
{
    out << "| level | size | gold bars | mines | fewest swipes | routes |\n"
        << "|---:|:---:|---:|---:|---:|---:|\n";
    for (std::size_t i = 0; i < rows.size(); ++i)
        out << "| " << i + 1 << " | " << rows[i].size << " | " << rows[i].gold << " | " << rows[i].mines << " | "
            << rows[i].moves << " | " << rows[i].routes << " |\n";
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].result != "ok") out << "level " << i + 1 << " (" << rows[i].file << "): " << rows[i].result << "\n";
}

// A file that holds a JSON list is a levels database; anything else is read as a level.
bool IsDatabase(const fs::path& file)
{
    // With an error code the test does not throw. A missing file is then taken for a level, and
    // reading it as one gives the message.
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return false;
    std::ifstream in(file, std::ios::binary);
    char first = 0;
    // Reading a char with >> skips white space, so a list that starts after blank lines is still
    // recognised. An empty file fails the read and gives false.
    return static_cast<bool>(in >> first) && first == '[';
}

} // namespace

int Verify(const std::vector<std::string>& args, Streams io)
{
    const Options options(args, {"--bound", "--rank-correlation", "--breathers", "--jobs"}, {"--table"});
    const auto bound = static_cast<std::size_t>(options.Number("--bound", DEFAULT_STATE_BOUND, 1, 100000000));
    // Targets for the climb: the least rank correlation in hundredths, and a breather among
    // every so many levels.
    const auto correlation = options.Number("--rank-correlation", -100, -100, 100);
    // 0 turns the breather target off.
    const auto breathers = options.Number("--breathers", 0, 0, 100000);
    const auto jobs = static_cast<int>(options.Number("--jobs", 1, 1, 64));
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
    // A level given directly is shown by its bare name. Levels from a database are shown by their
    // path from the database's folder, even when it lists just one.
    auto label = [&](const fs::path& file)
    {
        return files.size() == 1 && file == target ? file.filename().string()
                                                   : file.lexically_relative(target.parent_path()).string();
    };
    const std::vector<std::string> repeats = Repeats(files);
    // Answers are matched to files by index, so the rows keep the order of the levels however many
    // jobs share the work.
    const auto answers = RunForked(files.size(), jobs,
                                   [&](std::size_t i) { return Pack(Check(files[i], label(files[i]), bound, repeats[i])); });
    std::vector<Row> rows;
    std::vector<int> fewest;
    int failed = 0;
    bool unreadable = false;
    for (std::size_t i = 0; i < files.size(); ++i)
    {
        rows.push_back(answers[i] ? Unpack(*answers[i]) : Row{label(files[i])});
        // A check that gave no answer still gets a row and counts as failed, so the others are
        // reported all the same.
        if (!answers[i]) rows.back().result = "its check ended without an answer";
        failed += rows.back().result != "ok";
        // Said on its own line too, as every command says a file it cannot read.
        if (!rows.back().fault.empty()) io.err << rows.back().fault << "\n";
        unreadable = unreadable || !rows.back().fault.empty();
        if (rows.back().fewest >= 0) fewest.push_back(rows.back().fewest);
    }
    options.Has("--table") ? PrintTable(rows, io.out) : Print(rows, io.out);
    io.out << rows.size() << (rows.size() == 1 ? " level, " : " levels, ")
           << (failed ? std::to_string(failed) + " failed" : "all pass") << "\n";
    // A single level has no curve, so the targets for the climb are not applied to it.
    if (rows.size() < 2) return unreadable ? EXIT_BAD_FILE : failed ? EXIT_FAIL : EXIT_PASS;

    // Levels that failed have no fewest swipes and stay out of the curve.
    const DifficultyCurve curve = MeasureCurve(fewest);
    std::ostringstream rho;
    rho << std::fixed << std::setprecision(2) << curve.rankCorrelation;
    io.out << "climb: rank correlation of fewest swipes with the level " << rho.str()
           << ", at most " << curve.longestClimb << " levels in a row without a breather\n";
    bool climbs = true;
    // The target is in hundredths: 80 asks for at least 0.80. At the default of -100 this cannot
    // fail, since a rank correlation is never below -1.
    if (curve.rankCorrelation * 100 < static_cast<double>(correlation))
    {
        io.out << "the rank correlation is under " << correlation / 100.0 << "\n";
        climbs = false;
    }
    // One breather in every 5 levels leaves room for 4 in a row without one, so a run of 5 already
    // misses the target.
    if (breathers > 0 && curve.longestClimb >= breathers)
    {
        io.out << curve.longestClimb << " levels in a row without a breather, where one in every " << breathers
               << " is wanted\n";
        climbs = false;
    }
    return unreadable ? EXIT_BAD_FILE : failed || !climbs ? EXIT_FAIL : EXIT_PASS;
}

} // namespace LevelTool

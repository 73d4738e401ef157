/*
 * Turns level files into checked Level values and back into text. Read loads the file and passes
 * its text to Parse, where ParseContentJson builds the JSON tree and Reader checks it member by
 * member. The first fault throws a LevelFileError naming the file and, where there is one, the
 * member, so a caller never receives a half-filled level. Format goes the other way without
 * checking anything, so a Level built in code can produce text that Parse refuses.
 */
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelFile.h"

#include "Project Data/Game/Scripts/GamePlay/LevelSystem/CellType.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/ContentJson.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/ExtraProperty.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <fstream>
#include <limits>
#include <sstream>

namespace Pomora::Orevane
{

// The message and the fields are cut to the same lengths, so they agree. An empty member means the
// fault concerns the whole file, and its part of the message is left out, colon included.
LevelFileError::LevelFileError(const std::string& file, const std::string& member, const std::string& detail)
    : std::runtime_error(Excerpt(file, 200) + ": " + (member.empty() ? "" : Excerpt(member, 80) + ": ") + detail),
      file(Excerpt(file, 200)), member(Excerpt(member, 80)), detail(detail)
{
}

namespace
{

using Json = nlohmann::json;

// A member outside this list is refused, so a new one has to be added here as well as in
// Reader::Read and Format.
const std::array<const char*, 8> MEMBERS{"isLevelCorrect", "needUpdateShuffle", "size",  "items",
                                         "itemsShuffled",  "extraProps",        "start", "finish"};

std::string Indexed(const std::string& member, std::size_t x)
{
    return member + "[" + std::to_string(x) + "]";
}

std::string Indexed(const std::string& member, std::size_t x, std::size_t z)
{
    return Indexed(member, x) + "[" + std::to_string(z) + "]";
}

std::string CoordText(glm::ivec2 c)
{
    std::string text = "(";
    return text.append(std::to_string(c.x)).append(", ").append(std::to_string(c.y)).append(")");
}

// Checks one parsed document. It keeps references to the tree and the file name, so both must
// outlive it.
class Reader
{
public:
    Reader(const Json& root, const std::string& file) : root(root), file(file) {}

    Level Read()
    {
        if (!root.is_object()) Fail("", "the file does not hold a JSON object");
        for (const auto& [key, value] : root.items())
            if (std::find(MEMBERS.begin(), MEMBERS.end(), key) == MEMBERS.end()) Fail(key, "unknown member");

        // The order matters: size is proved to lie within 1..MAX_BOARD_SIDE before it serves as
        // the shape of the tables and the bounds of start and finish.
        Level level;
        level.isLevelCorrect = Bool("isLevelCorrect");
        level.needUpdateShuffle = Bool("needUpdateShuffle");
        level.size = Pair("size");
        if (level.size.x < 1 || level.size.y < 1)
            Fail("size", "the board needs at least one column and one row");
        if (level.size.x > MAX_BOARD_SIDE || level.size.y > MAX_BOARD_SIDE)
            Fail("size", std::to_string(level.size.x) + " x " + std::to_string(level.size.y) +
                             " is past the largest board, " + std::to_string(MAX_BOARD_SIDE) + " x " +
                             std::to_string(MAX_BOARD_SIDE));
        // Without a shape, items may have columns of any number and length, and its codes only
        // have to fit 32 bits.
        level.items = Table("items", Member("items"), nullptr, 0);
        // The last argument is the highest code allowed: 3 is CellType::Static here, and 2 is
        // ExtraProperty::Mine below. A new enum value needs its limit raised too.
        level.itemsShuffled = Table("itemsShuffled", Member("itemsShuffled"), &level.size, 3);
        level.extraProps = Table("extraProps", Member("extraProps"), &level.size, 2);
        level.start = Cell("start", level.size);
        level.finish = Cell("finish", level.size);
        // This also rules out a 1 x 1 board, where both can only be (0, 0).
        if (level.start == level.finish)
            Fail("finish", "start and finish are the same cell " + CoordText(level.start));
        // Both checks count codes across a whole table, so they run once every single code is
        // known to be valid.
        CheckEmptyCell(level);
        CheckMines(level);
        return level;
    }

private:
    [[noreturn]] void Fail(const std::string& member, const std::string& detail) const
    {
        throw LevelFileError(file, member, detail);
    }

    const Json& Member(const char* name) const
    {
        auto found = root.find(name);
        if (found == root.end()) Fail(name, "missing");
        return *found;
    }

    bool Bool(const char* name) const
    {
        const Json& value = Member(name);
        if (!value.is_boolean()) Fail(name, "expected true or false");
        return value.get<bool>();
    }

    // `where` names the element, built only for a message: most files have no fault.
    template <class Where> std::int32_t Int(const Json& value, Where where) const
    {
        // A number written as 3.0 is stored as a float and is refused here, even though its value
        // is whole.
        if (!value.is_number_integer()) Fail(where(), "expected an integer");
        // The parser keeps non-negative integers as unsigned. Reading 18446744073709551615 as
        // signed would give -1 and pass the range test, so each kind is compared in its own type.
        if (value.is_number_unsigned()
                ? value.get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max()
                : value.get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
                      value.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())
            Fail(where(), "integer out of range");
        return value.get<std::int32_t>();
    }

    glm::ivec2 Pair(const char* name) const
    {
        const Json& value = Member(name);
        if (!value.is_array() || value.size() != 2) Fail(name, "expected [x, z]");
        return {Int(value[0], [&] { return Indexed(name, 0); }), Int(value[1], [&] { return Indexed(name, 1); })};
    }

    glm::ivec2 Cell(const char* name, glm::ivec2 size) const
    {
        glm::ivec2 c = Pair(name);
        // A size of [3, 4] allows (2, 3) but refuses (3, 0).
        if (c.x < 0 || c.x >= size.x || c.y < 0 || c.y >= size.y)
            Fail(name, CoordText(c) + " is off the board");
        return c;
    }

    // With a shape, the table must have size.x entries of size.y codes in [0, maxCode].
    std::vector<Level::IntArray> Table(const std::string& name, const Json& value, const glm::ivec2* shape,
                                       std::int32_t maxCode) const
    {
        if (!value.is_array()) Fail(name, "expected an array of arrays of integers");
        // With size [3, 4], the table needs 3 entries of 4 codes each.
        if (shape && value.size() != static_cast<std::size_t>(shape->x))
            Fail(name,
                 "has " + std::to_string(value.size()) + " entries, size says " + std::to_string(shape->x));
        std::vector<Level::IntArray> table(value.size());
        for (std::size_t x = 0; x < value.size(); ++x)
        {
            const Json& column = value[x];
            if (!column.is_array()) Fail(Indexed(name, x), "expected an array of integers");
            if (shape && column.size() != static_cast<std::size_t>(shape->y))
                Fail(Indexed(name, x), "has " + std::to_string(column.size()) + " codes, size says " +
                                           std::to_string(shape->y));
            for (std::size_t z = 0; z < column.size(); ++z)
            {
                std::int32_t code = Int(column[z], [&] { return Indexed(name, x, z); });
                if (shape && (code < 0 || code > maxCode))
                    Fail(Indexed(name, x, z),
                         "code " + std::to_string(code) + " is not one of 0.." + std::to_string(maxCode));
                table[x].ints.push_back(code);
            }
        }
        return table;
    }

    // Requires exactly one Empty cell; the message for a second one names its position in scan
    // order, x first and then z.
    void CheckEmptyCell(const Level& level) const
    {
        bool found = false;
        for (std::size_t x = 0; x < level.itemsShuffled.size(); ++x)
            for (std::size_t z = 0; z < level.itemsShuffled[x].ints.size(); ++z)
                if (level.itemsShuffled[x].ints[z] == static_cast<std::int32_t>(CellType::Empty))
                {
                    if (found) Fail(Indexed("itemsShuffled", x, z), "a second Empty cell");
                    found = true;
                }
        if (!found) Fail("itemsShuffled", "no Empty cell");
    }

    void CheckMines(const Level& level) const
    {
        std::size_t count = 0;
        std::string first;
        for (std::size_t x = 0; x < level.extraProps.size(); ++x)
            for (std::size_t z = 0; z < level.extraProps[x].ints.size(); ++z)
                if (level.extraProps[x].ints[z] == static_cast<std::int32_t>(ExtraProperty::Mine))
                {
                    // Throwing at the third leaves only 0, 1 or 2 after the loops, and of these
                    // only 1 is a fault. Its position is kept in first for that message.
                    if (++count == 3) Fail(Indexed("extraProps", x, z), "a third mine entrance");
                    if (count == 1) first = Indexed("extraProps", x, z);
                }
        if (count == 1) Fail(first, "a mine entrance without its partner");
    }

    const Json& root;
    const std::string& file;
};

} // namespace

Level LevelFile::Read(const std::filesystem::path& file)
{
    return Parse(ReadContentFile(file.string(), MAX_FILE_BYTES), file.string());
}

Level LevelFile::Parse(std::string_view text, const std::string& fileName)
{
    // The parsed tree is a temporary that lives to the end of this statement, long enough for the
    // Reader that refers to it. Splitting the line would need a named variable for the tree.
    return Reader(ParseContentJson(text, fileName), fileName).Read();
}

// Writes the members in a fixed order, so equal levels give identical text.
std::string LevelFile::Format(const Level& level)
{
    // Written by hand so that each column of a table stays on one line.
    std::ostringstream out;
    auto table = [&out](const char* name, const std::vector<Level::IntArray>& rows, bool last)
    {
        out << "  \"" << name << "\": [\n";
        // Each column becomes one compact line such as [0,1,2]. The comma is left off the last,
        // since JSON allows no trailing one.
        for (std::size_t x = 0; x < rows.size(); ++x)
            out << "    " << Json(rows[x].ints).dump() << (x + 1 < rows.size() ? ",\n" : "\n");
        out << "  ]" << (last ? "\n" : ",\n");
    };
    auto pair = [](glm::ivec2 c) { return Json::array({c.x, c.y}).dump(); };
    out << "{\n";
    out << "  \"isLevelCorrect\": " << (level.isLevelCorrect ? "true" : "false") << ",\n";
    out << "  \"needUpdateShuffle\": " << (level.needUpdateShuffle ? "true" : "false") << ",\n";
    out << "  \"size\": " << pair(level.size) << ",\n";
    table("items", level.items, false);
    table("itemsShuffled", level.itemsShuffled, false);
    table("extraProps", level.extraProps, false);
    out << "  \"start\": " << pair(level.start) << ",\n";
    out << "  \"finish\": " << pair(level.finish) << "\n";
    out << "}\n";
    return out.str();
}

void LevelFile::Write(const Level& level, const std::filesystem::path& file)
{
    // Binary mode keeps the line ends as plain line feeds on every platform.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << Format(level);
    if (!out) throw LevelFileError(file.string(), "", "cannot be written");
}

} // namespace Pomora::Orevane

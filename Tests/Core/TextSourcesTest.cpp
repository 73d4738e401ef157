/*
 * Scans the game's own C++ sources for string literals and holds them against the language tables.
 * A small scanner walks each source once and returns its literals with file and line, and both
 * tests go through that list. One reports Chinese text written in the code, the other reports
 * literals that look like text keys but have no entry. Each also demands a minimum number of
 * finds, so that a scan that sees nothing cannot pass.
 */
#include "Core/Localization/Texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace
{
namespace fs = std::filesystem;

// The file is relative to the source root, the line is where the literal begins, and the text is
// as written in the source, with escapes not decoded.
struct Literal
{
    std::string file;
    int line;
    std::string text;
};

// The string literals of a C++ source, comments and character literals left out.
std::vector<Literal> Literals(const fs::path& path, const std::string& name)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string source = buffer.str();
    std::vector<Literal> found;
    int line = 1;
    for (std::size_t i = 0; i < source.size(); ++i)
    {
        const char c = source[i];
        if (c == '\n') ++line;
        if (c == '/' && i + 1 < source.size() && source[i + 1] == '/')
            i = source.find('\n', i) - 1;
        else if (c == '/' && i + 1 < source.size() && source[i + 1] == '*')
        {
            const std::size_t end = source.find("*/", i + 2);
            for (std::size_t k = i; k < end; ++k)
                line += source[k] == '\n' ? 1 : 0;
            // Lands on the closing slash, which the loop's own step then passes. Newlines inside
            // the comment were counted just above because the jump skips them.
            i = end + 1;
        }
        else if (c == 'R' && i + 1 < source.size() && source[i + 1] == '"' &&
                 (i == 0 || !(std::isalnum(static_cast<unsigned char>(source[i - 1])) || source[i - 1] == '_')))
        {
            // What stands between the quote and the bracket is the delimiter, and only the same
            // delimiter ends the literal: R"x(a)x" closes at )x" and gives the text a.
            const std::size_t open = source.find('(', i + 2);
            const std::string close = ")" + source.substr(i + 2, open - i - 2) + "\"";
            const std::size_t end = source.find(close, open);
            found.push_back({name, line, source.substr(open + 1, end - open - 1)});
            for (std::size_t k = i; k < end; ++k)
                line += source[k] == '\n' ? 1 : 0;
            i = end + close.size() - 1;
        }
        else if (c == '"' || c == '\'')
        {
            std::string text;
            std::size_t k = i + 1;
            for (; k < source.size() && source[k] != c; ++k)
            {
                // The backslash and the character after it are taken together, so an escaped quote
                // does not end the literal.
                if (source[k] == '\\') text += source[k++];
                text += source[k];
            }
            // Character literals are walked through but not kept; otherwise the quote in '"' would
            // open a string and throw off everything after it.
            if (c == '"') found.push_back({name, line, text});
            i = k;
        }
    }
    return found;
}

// Every literal of the game's code: the layers a player's texts could come from.
std::vector<Literal> GameLiterals()
{
    std::vector<Literal> all;
    const fs::path root = RAIL_SOURCE_DIR;
    for (const char* folder : {"App", "Core", "Engine", "Extra Components", "Project Data", "Scenes", "Scripts", "Game"})
    {
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder))
        {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h"))
                for (Literal& literal : Literals(entry.path(), fs::relative(entry.path(), root).string()))
                    all.push_back(std::move(literal));
        }
    }
    return all;
}

bool HasChinese(const std::string& text)
{
    // UTF-8 lead bytes of U+2E80 to U+9FFF, and the full-width forms U+FF00 to U+FFEF.
    for (std::size_t i = 0; i + 2 < text.size(); ++i)
    {
        const auto b0 = static_cast<unsigned char>(text[i]), b1 = static_cast<unsigned char>(text[i + 1]);
        // U+2E80 is E2 BA 80 and U+9FFF is E9 BF BF, so E2 needs a second byte from BA while E3 to
        // E9 always count. The sign × is C3 97 and does not.
        if ((b0 == 0xE2 && b1 >= 0xBA) || (b0 >= 0xE3 && b0 <= 0xE9) || (b0 == 0xEF && b1 >= 0xBC && b1 <= 0xBF))
            return true;
    }
    return false;
}

TEST(TextSources, NoPlayerFacingChineseIsWrittenInTheCode)
{
    // Log lines, not texts on screen.
    const std::set<std::string> logLines{"我是返回键￣ω￣"};
    const std::vector<Literal> literals = GameLiterals();
    ASSERT_GT(literals.size(), 1000u) << "the sources were not found";
    for (const Literal& literal : literals)
        if (HasChinese(literal.text) && !logLines.count(literal.text))
            ADD_FAILURE() << literal.file << ":" << literal.line << ": \"" << literal.text
                          << "\" belongs in Content/Languages";
}

TEST(TextSources, EveryKeyTheCodeNamesIsInTheTables)
{
    const auto& table = Core::Texts::Table(Core::Language::Chinese);
    // The parts of the known keys before the first dot, such as "level" from "level.label".
    std::set<std::string> groups;
    for (const auto& [key, text] : table)
        groups.insert(key.substr(0, key.find('.')));
    // The shape alone would also fit a file name such as "saves.db", so a literal counts as a key
    // only if its first part is a known group too.
    const std::regex keyShape(R"([a-z]+(\.[A-Za-z0-9]+)+)");
    int named = 0;
    for (const Literal& literal : GameLiterals())
    {
        if (!std::regex_match(literal.text, keyShape) || !groups.count(literal.text.substr(0, literal.text.find('.'))))
            continue;
        ++named;
        EXPECT_TRUE(table.count(literal.text)) << literal.file << ":" << literal.line << ": no text for the key \""
                                               << literal.text << "\"";
    }
    EXPECT_GT(named, 50);
}

} // namespace

/*
 * Checks the Chinese and English text tables and the rules for choosing between them. The JSON
 * files are read from the source tree and compared first with each other and then with the tables
 * built into the game. The remaining tests cover filling placeholders, the fallback for unknown
 * keys, and the choice of language from an option, a variable and the locale.
 */
#include "Core/Localization/Texts.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <regex>
#include <set>

namespace
{
using Core::Language;
using Core::Texts;

// A missing or malformed file makes parse throw, which fails the test that asked for it.
nlohmann::json ReadTable(const char* code)
{
    std::ifstream in(std::string(RAIL_SOURCE_DIR) + "/Content/Languages/" + code + ".json");
    return nlohmann::json::parse(in);
}

// A multiset ignores the order, which may differ between languages, but keeps the count: "{1}
// before {0}" matches "{0} before {1}", while "{0}{0}" does not match "{0}".
std::multiset<std::string> Placeholders(const std::string& text)
{
    static const std::regex placeholder(R"(\{[0-9]+\})");
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

TEST(Texts, BothTablesHoldTheSameKeysWithTheSamePlaceholders)
{
    const nlohmann::json zh = ReadTable("zh"), en = ReadTable("en");
    ASSERT_TRUE(zh.is_object() && en.is_object());
    for (const auto& [key, text] : zh.items())
    {
        ASSERT_TRUE(text.is_string()) << key;
        // Skipping the key is needed, not just tidy: en is const, and operator[] on a const json
        // must not be given a key it lacks.
        if (!en.contains(key))
        {
            ADD_FAILURE() << "en.json lacks " << key;
            continue;
        }
        EXPECT_EQ(Placeholders(text.get<std::string>()), Placeholders(en[key].get<std::string>())) << key;
        EXPECT_FALSE(en[key].get<std::string>().empty()) << key;
    }
    // The first loop finds what English lacks; this one finds what Chinese lacks.
    for (const auto& [key, text] : en.items())
        EXPECT_TRUE(zh.contains(key)) << "en.json has " << key << ", which zh.json lacks";
}

TEST(Texts, TheGameCarriesTheTablesAsTheyAreInContent)
{
    for (auto [language, code] : {std::pair{Language::Chinese, "zh"}, std::pair{Language::English, "en"}})
    {
        const nlohmann::json file = ReadTable(code);
        // The loop below only visits keys of the file, so the equal size is what rules out extra
        // keys in the built-in table.
        ASSERT_EQ(Texts::Table(language).size(), file.size()) << code;
        for (const auto& [key, text] : file.items())
            EXPECT_EQ(Texts::Get(key, language), text.get<std::string>()) << code << " " << key;
    }
    EXPECT_EQ(Texts::Get("level.label", Language::Chinese), "关卡 {0}");
    EXPECT_EQ(Texts::Get("level.label", Language::English), "Level {0}");
}

// Filling is a single pass: braces that arrive inside an argument are not filled again. A number
// with no argument, as {2} with one argument given, stays as written, and so do {} and {x}.
TEST(Texts, FormatFillsNumberedPlaceholdersOnceAndLeavesTheRest)
{
    struct Case
    {
        const char* pattern;
        std::vector<std::string> args;
        const char* expected;
    } cases[] = {
        {"关卡 {0}", {"1"}, "关卡 1"},
        {"加载失败 code = {0},message = {1}", {"7", "网络"}, "加载失败 code = 7,message = 网络"},
        {"{1} before {0}", {"a", "b"}, "b before a"},
        // A platform message holding braces is shown as it came.
        {"code:{0} -message:{1}", {"3", "{0} {1}"}, "code:3 -message:{0} {1}"},
        {"no {2} argument", {"x"}, "no {2} argument"},
        {"{} {x} {", {"x"}, "{} {x} {"},
        {"{0}{0}", {"ab"}, "abab"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Texts::Fill(c.pattern, c.args), c.expected) << c.pattern;
}

// The key itself is the fallback, so a sign or a name can be passed through Get without an entry.
TEST(Texts, AKeyTheTablesLackShowsAsItIs)
{
    EXPECT_EQ(Texts::Get("×"), "×");
    EXPECT_EQ(Texts::Get("Meadow"), "Meadow");
}

TEST(Texts, LanguageComesFromTheOptionThenRailLangThenTheLocale)
{
    struct Case
    {
        // In order: the option, the RAIL_LANG variable, LC_ALL, LC_MESSAGES and LANG.
        Core::LanguageSources sources;
        // Empty when neither the option nor the variable names a known language: "EN" is taken as
        // English, "fr" as no request.
        std::optional<Language> asked;
        // Worked out from the three locale values alone, whatever was asked for. No locale, C and
        // POSIX give Chinese, as does zh with any region, and other languages give English. The
        // whole language part must match, so "zhx_YY" is English.
        Language system;
    } cases[] = {
        {{}, std::nullopt, Language::Chinese},
        {{"en", "", "", "", "zh_CN.UTF-8"}, Language::English, Language::Chinese},
        {{"zh", "en", "", "", "en_US.UTF-8"}, Language::Chinese, Language::English},
        {{"", "en", "", "", ""}, Language::English, Language::Chinese},
        {{"", "EN", "", "", ""}, Language::English, Language::Chinese},
        {{"", "fr", "", "", "de_DE"}, std::nullopt, Language::English},
        {{"", "", "", "", "zh_CN.UTF-8"}, std::nullopt, Language::Chinese},
        {{"", "", "", "", "zh_TW"}, std::nullopt, Language::Chinese},
        {{"", "", "", "", "zh"}, std::nullopt, Language::Chinese},
        {{"", "", "", "", "en_GB.UTF-8"}, std::nullopt, Language::English},
        {{"", "", "", "", "de_DE@euro"}, std::nullopt, Language::English},
        {{"", "", "", "", "C"}, std::nullopt, Language::Chinese},
        {{"", "", "", "", "C.UTF-8"}, std::nullopt, Language::Chinese},
        {{"", "", "", "", "POSIX"}, std::nullopt, Language::Chinese},
        // LC_ALL over LC_MESSAGES over LANG, whichever is set first.
        {{"", "", "en_US.UTF-8", "zh_CN", "zh_CN"}, std::nullopt, Language::English},
        {{"", "", "C", "", "fr_FR"}, std::nullopt, Language::Chinese},
        {{"", "", "", "ja_JP", "zh_CN"}, std::nullopt, Language::English},
        {{"", "", "", "", "zhx_YY"}, std::nullopt, Language::English},
        // The browser's tags.
        {{"", "", "", "", "zh-CN"}, std::nullopt, Language::Chinese},
        {{"", "", "", "", "zh-Hant-TW"}, std::nullopt, Language::Chinese},
        {{"", "", "", "", "en-US"}, std::nullopt, Language::English},
    };
    for (const Case& c : cases)
    {
        // Joins the five sources into one label, so that a failed check shows which row it came
        // from.
        const std::string what = c.sources.option + "|" + c.sources.variable + "|" + c.sources.lcAll + "|" +
                                 c.sources.lcMessages + "|" + c.sources.lang;
        EXPECT_EQ(Core::AskedLanguage(c.sources), c.asked) << what;
        EXPECT_EQ(Core::SystemLanguage(c.sources), c.system) << what;
    }
}

} // namespace

#include "Tools/leaderboard-service/PlayerName.h"

#include <gtest/gtest.h>

namespace
{

TEST(PlayerNameTest, KeepsVisibleNamesComposedAndRefusesWhatShowsAsNothingOrAsSomeoneElse)
{
    struct Case
    {
        std::string given;
        std::optional<std::string> kept;
    };
    const std::string cjk32 = [] {
        std::string text;
        for (int i = 0; i < 32; ++i) text += "关";
        return text;
    }();
    const Case cases[] = {
        {"Ann", "Ann"},
        {"Ann Lee", "Ann Lee"},
        {"关卡王", "关卡王"},
        {"\xF0\x9F\x9A\x82", "\xF0\x9F\x9A\x82"},          // 🚂
        {"e\xCC\x81", "\xC3\xA9"},                          // e + combining acute: é
        {"\xE2\x84\xAB", "\xC3\x85"},                       // the angstrom sign is Å
        {"..", ".."},
        {cjk32, cjk32},
        {cjk32 + "关", std::nullopt},
        {std::string(32, 'a') + "e\xCC\x81", std::nullopt}, // 33 once composed
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"\xE3\x80\x80", std::nullopt},                     // ideographic space alone
        {"\xE2\x80\x8B", std::nullopt},                     // U+200B zero-width space
        {"\xEF\xBB\xBF", std::nullopt},                     // U+FEFF
        {"a\xE2\x80\x8D" "b", std::nullopt},               // U+200D joiner, a format character
        {"\xE2\x80\xAEnimda", std::nullopt},                // right-to-left override
        {"\xE2\x81\xA6" "a", std::nullopt},                 // U+2066 left-to-right isolate
        {"\xE2\x80\x8F" "a", std::nullopt},                 // U+200F right-to-left mark
        {"\xEF\xBF\xBF", std::nullopt},                     // U+FFFF
        {"a\xEF\xB7\x90", std::nullopt},                    // U+FDD0
        {"a\xF4\x8F\xBF\xBE", std::nullopt},                // U+10FFFE
        {"\xEE\x80\x80", std::nullopt},                     // U+E000 private use
        {"a\xF3\xB0\x80\x80", std::nullopt},                // U+F0000 private use
        {"a\tb", std::nullopt},
        {"a\x7F", std::nullopt},
        {"a\xC2\x85", std::nullopt},                        // U+0085
        {"a\xE2\x80\xA8" "b", std::nullopt},                // line separator
        {"\xE3\x85\xA4", std::nullopt},                     // Hangul filler, drawn as nothing
        {"a\xFF", std::nullopt},
        {"a\xC0\xAE", std::nullopt},                        // an overlong "."
        {"a\xED\xA0\x80", std::nullopt},                    // a surrogate in UTF-8
        {"a\xE5\x85", std::nullopt},                        // cut short
        {std::string("a\0b", 3), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(PlayerName(c.given), c.kept) << c.given;
}

} // namespace

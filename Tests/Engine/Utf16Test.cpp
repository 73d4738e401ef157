#include "Engine/Java/Utf16.h"

#include <gtest/gtest.h>

using Engine::Java::ToUtf16;
using Engine::Java::ToUtf8;

TEST(Utf16, RoundTripsChineseAndCharactersPastTheBmp)
{
    for (const std::string text : {"", "tavlo", "矿工小明", "Zoë 🚂", "一起来开黑吧🌟✨", "𠀀𪚥"})
        EXPECT_EQ(ToUtf8(ToUtf16(text)), text);
    EXPECT_EQ(ToUtf16("🚂"), u"\U0001F682");
    EXPECT_EQ(ToUtf16("🚂").size(), 2u);
    EXPECT_EQ(ToUtf16("矿工"), u"矿工");
}

TEST(Utf16, MalformedInputBecomesReplacementCharacters)
{
    struct Case
    {
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"a\xFF" "b", u"a\uFFFDb"},             // a byte that never starts a character
        {"\xE7\x9F", u"\uFFFD"},                // cut short at the end
        {"\xE7\x9F" "x", u"\uFFFDx"},           // cut short before the next character
        {"\xC0\x80", u"\uFFFD"},                // an overlong NUL (modified UTF-8's)
        {"\xED\xA0\x80", u"\uFFFD"},            // a surrogate spelled in UTF-8
        {"\xF4\x90\x80\x80", u"\uFFFD"},        // past U+10FFFF
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToUtf16(c.utf8), c.utf16) << c.utf8.size();

    EXPECT_EQ(ToUtf8(u"a\xD800" "b"), "a\uFFFD" "b");     // a lone high surrogate
    EXPECT_EQ(ToUtf8(u"\xDC00"), "\uFFFD");                // a lone low surrogate
    EXPECT_EQ(ToUtf8(u"\xD83D"), "\uFFFD");                // a pair cut at the end
}

/*
 * Converts between UTF-8 and UTF-16 one code point at a time: ToUtf16 reads with Decode and splits
 * large values into surrogate pairs, and ToUtf8 joins pairs and writes with Encode. Each step
 * consumes at least one input unit, so both loops end on any input.
 */
#include "Engine/Java/Utf16.h"

namespace Engine::Java
{
namespace
{
constexpr char32_t kReplacement = 0xFFFD;

// The code point at `i`, advancing past it; overlong forms, surrogates and values past
// U+10FFFF are malformed.
char32_t Decode(std::string_view s, std::size_t& i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    // Needs i inside the string. The lead byte sets how many bytes follow, its own payload bits,
    // and the smallest value that length may carry.
    const unsigned char lead = byte(i);
    int extra = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if (lead < 0x80)
    {
        ++i;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0)
    {
        extra = 1;
        cp = lead & 0x1F;
        min = 0x80;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        extra = 2;
        cp = lead & 0x0F;
        min = 0x800;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        extra = 3;
        cp = lead & 0x07;
        min = 0x10000;
    }
    else
    {
        ++i;
        return kReplacement;
    }
    std::size_t k = i + 1;
    for (int n = 0; n < extra; ++n, ++k)
    {
        if (k >= s.size() || (byte(k) & 0xC0) != 0x80)
        {
            // Stop at the offending byte without consuming it, since it may start a character: E2
            // 41 gives U+FFFD and then "A".
            i = k;
            return kReplacement;
        }
        // Each byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC, the euro sign.
        cp = (cp << 6) | (byte(k) & 0x3F);
    }
    i = k;
    // The minimum catches overlong forms: C0 80 decodes to 0, below 0x80.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    return cp;
}

void Encode(char32_t cp, std::string& out)
{
    // Expects a value up to U+10FFFF that is no surrogate, which ToUtf8 ensures.
    if (cp < 0x80)
        out += static_cast<char>(cp);
    else if (cp < 0x800)
    {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    else if (cp < 0x10000)
    {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}
} // namespace

std::u16string ToUtf16(std::string_view utf8)
{
    std::u16string out;
    // Enough for any input: no byte yields more than one unit, and four bytes yield two.
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();)
    {
        const char32_t cp = Decode(utf8, i);
        if (cp < 0x10000)
            out += static_cast<char16_t>(cp);
        else
        {
            // U+1F600 minus 0x10000 is 0xF600; its top ten bits, 0x3D, give D83D and its low ten,
            // 0x200, give DE00.
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::string ToUtf8(std::u16string_view utf16)
{
    std::string out;
    // A unit needs at most three bytes, and a pair four for its two units.
    out.reserve(utf16.size() * 3);
    for (std::size_t i = 0; i < utf16.size(); ++i)
    {
        const char16_t unit = utf16[i];
        char32_t cp = unit;
        // The length test comes before the look ahead, so a high half at the very end counts as
        // lone. A pair consumes its second unit through ++i.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF)
            cp = 0x10000 + ((unit - 0xD800) << 10) + (utf16[++i] - 0xDC00);
        else if (unit >= 0xD800 && unit <= 0xDFFF)
            cp = kReplacement;
        Encode(cp, out);
    }
    return out;
}

} // namespace Engine::Java

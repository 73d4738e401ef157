/*
 * Turns UTF-8 bytes into code points, going on one byte later after a malformed sequence, and
 * appends single code points to a string as UTF-8.
 */
#include "Engine/Render/Text/Utf8.h"

namespace Engine
{

std::u32string DecodeUtf8(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size())
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;
        // The lead byte keeps its low bits as the top of the code point, and each later byte adds
        // six more: 0xC3 0xA9 gives 0x03, then 0x03 << 6 | 0x29 = 0xE9.
        char32_t cp = length == 1   ? lead
                      : length == 2 ? lead & 0x1F
                      : length == 3 ? lead & 0x0F
                                    : lead & 0x07;
        bool ok = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; ok && k < length; ++k)
        {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            ok = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!ok)
        {
            out.push_back(U'\uFFFD');
            // Only one byte is skipped, so a good character right after a truncated sequence is
            // still decoded.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

void AppendUtf8(std::string& text, char32_t c)
{
    if (c < 0x80)
    {
        text.push_back(static_cast<char>(c));
        return;
    }
    const int n = c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    char bytes[4];
    // Filled from the last byte backwards; what remains in c then belongs in the lead byte.
    for (int k = n - 1; k > 0; --k, c >>= 6)
        bytes[k] = static_cast<char>(0x80 | (c & 0x3F));
    bytes[0] = static_cast<char>((n == 2 ? 0xC0 : n == 3 ? 0xE0 : 0xF0) | c);
    text.append(bytes, static_cast<std::size_t>(n));
}

} // namespace Engine

/*
 * Breaks text into lines and places a quad for each visible glyph inside a box, shrinking the text
 * if the request allows it. The text is decoded once, then laid out at a given size by breaking
 * lines first and aligning each of them afterwards. If the full size does not fit, the smallest
 * allowed size is tried, and then sizes between the two. Glyph sizes and advances come from the
 * font, so measuring already rasterises the characters.
 */
#include "Engine/Render/Text/TextLayout.h"

#include <cmath>

namespace Engine
{

namespace
{
// Chinese, Japanese and full-width characters may break a line on either side.
bool BreaksAnywhere(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x3000 && c <= 0x303F);
}

struct Line
{
    std::size_t begin;
    std::size_t end; // one past the last character drawn
    float width;
    bool cutWord = false; // ends inside a word that had no room
};

std::vector<Line> BreakLines(Font& font, const std::u32string& text, int px, float maxWidth, bool wrap)
{
    std::vector<Line> lines;
    std::size_t begin = 0;
    float width = 0.0f;
    std::size_t breakAt = std::string::npos; // first character of the next line if broken here
    float widthAtBreak = 0.0f;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char32_t c = text[i];
        if (c == U'\n')
        {
            lines.push_back({begin, i, width});
            begin = i + 1;
            width = 0.0f;
            breakAt = std::string::npos;
            continue;
        }
        // Remembers a break before this character; at the start of a line it would leave an empty
        // line behind.
        if (BreaksAnywhere(c) && i > begin)
        {
            breakAt = i;
            widthAtBreak = width;
        }
        const float advance = font.GetGlyph(c, px).advance;
        // Needing i > begin puts at least one character on each line, so a box narrower than a
        // glyph cannot loop without progress. A space may hang over the edge.
        if (wrap && maxWidth > 0.0f && width + advance > maxWidth && i > begin && c != U' ')
        {
            const bool cut = breakAt == std::string::npos || breakAt <= begin;
            if (cut)
            {
                breakAt = i;
                widthAtBreak = width;
            }
            // With glyphs 10 wide and a limit of 40, "ab cd" overflows at 'd'. The break noted
            // after the space ends the first line with width 20, and 'c' moves down.
            lines.push_back({begin, breakAt, widthAtBreak, cut});
            begin = breakAt;
            while (begin < text.size() && text[begin] == U' ')
                ++begin;
            width = 0.0f;
            // Characters between the break and this one are now on the new line, so its width is
            // measured again.
            for (std::size_t k = begin; k < i; ++k)
                width += font.GetGlyph(text[k], px).advance;
            breakAt = std::string::npos;
        }
        width += advance;
        if (c == U' ')
        {
            breakAt = i + 1;
            // The width leaves out this space, so right-aligned or centred text is not shifted by
            // it.
            widthAtBreak = width - advance;
        }
    }
    // Added even when empty: an empty text has one line, and a final newline gives an empty last
    // line.
    lines.push_back({begin, text.size(), width});
    return lines;
}

TextLayout LayoutAt(Font& font, const TextLayoutRequest& request, const std::u32string& text, int px)
{
    TextLayout layout;
    layout.pixelSize = px;
    const std::vector<Line> lines = BreakLines(font, text, px, request.boxWidth, request.wrap);
    const Font::Metrics metrics = font.GetMetrics(px);
    const float lineHeight = std::round(metrics.lineHeight * request.lineSpacing);
    layout.lines = static_cast<int>(lines.size());
    layout.height = lineHeight * static_cast<float>(lines.size());
    // Alignment is a share of the spare room: 0 is top, 1 is bottom, and 0.5 puts text 40 high in
    // a box of 100 at 30. Whole pixels keep the glyph bitmaps sharp.
    const float top = std::round((request.boxHeight - layout.height) * request.alignY);
    for (std::size_t l = 0; l < lines.size(); ++l)
    {
        const Line& line = lines[l];
        layout.width = std::max(layout.width, line.width);
        layout.brokeWord = layout.brokeWord || line.cutWord;
        float penX = std::round((request.boxWidth - line.width) * request.alignX);
        // Baseline: the ascender sits in the middle of the line's spare height.
        const float baseline = top + lineHeight * static_cast<float>(l) +
                               std::round((lineHeight - metrics.lineHeight) * 0.5f) +
                               std::round(metrics.ascender);
        for (std::size_t i = line.begin; i < line.end; ++i)
        {
            const Font::Glyph& g = font.GetGlyph(text[i], px);
            // A space has no pixels and makes no quad, but still moves the pen.
            if (g.width > 0 && g.height > 0)
            {
                const float x0 = penX + static_cast<float>(g.bearingX);
                const float y0 = baseline - static_cast<float>(g.bearingY);
                layout.quads.push_back({x0, y0, x0 + static_cast<float>(g.width),
                                        y0 + static_cast<float>(g.height), g.atlasX, g.atlasY, g.width,
                                        g.height, g.color});
            }
            penX += g.advance;
        }
    }
    return layout;
}
} // namespace

// A word cut in two counts as not fitting even if the lines have room, so that shrinking is tried
// first.
bool TextLayout::Fits(float boxWidth, float boxHeight) const
{
    // Half a pixel of rounding either way.
    return !brokeWord && width <= boxWidth + 0.5f && height <= boxHeight + 0.5f;
}

TextLayout LayoutText(Font& font, const TextLayoutRequest& request)
{
    const std::u32string text = DecodeUtf8(request.text);
    TextLayout layout = LayoutAt(font, request, text, request.pixelSize);
    // A minimum of 0 or less turns shrinking off, and one above the wanted size is lowered to it.
    const int floor =
        request.minPixelSize > 0 ? std::min(request.minPixelSize, request.pixelSize) : request.pixelSize;
    if (floor >= request.pixelSize || layout.Fits(request.boxWidth, request.boxHeight)) return layout;
    // The largest size that fits, by halving the range: a smaller size never needs more room.
    TextLayout smallest = LayoutAt(font, request, text, floor);
    // Nothing allowed fits, so the smallest size is returned and overflows.
    if (!smallest.Fits(request.boxWidth, request.boxHeight)) return smallest;
    int low = floor, high = request.pixelSize; // fits at low, not at high
    // From 10 to 20: 15 fits, 17 does not, 16 fits, and the loop ends with 16. `smallest` then
    // holds the largest layout that fitted.
    while (high - low > 1)
    {
        const int mid = (low + high) / 2;
        TextLayout tried = LayoutAt(font, request, text, mid);
        if (tried.Fits(request.boxWidth, request.boxHeight))
        {
            low = mid;
            smallest = std::move(tried);
        }
        else
            high = mid;
    }
    return smallest;
}

} // namespace Engine

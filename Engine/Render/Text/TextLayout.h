#pragma once

#include "Engine/Render/Text/Font.h"
#include "Engine/Render/Text/Utf8.h"

#include <string_view>
#include <vector>

namespace Engine
{

// Glyph boxes of a text laid out in a box, in pixels from the box's top-left corner, y downwards.
struct TextLayout
{
    struct Quad
    {
        float x0, y0, x1, y1; // placement
        int atlasX, atlasY, width, height;
        bool color; // from the font's colour atlas
    };
    std::vector<Quad> quads;
    float width = 0.0f;  // widest line
    float height = 0.0f; // all lines
    int lines = 0;
    int pixelSize = 0;   // the size drawn, shrunk to fit if need be
    bool brokeWord = false; // a word wider than the box was cut across lines
    // Whole words, within the box.
    bool Fits(float boxWidth, float boxHeight) const;
};

struct TextLayoutRequest
{
    std::string_view text;
    int pixelSize = 16;
    // Smaller sizes, down to this, are tried until the text fits its box; 0 keeps pixelSize.
    int minPixelSize = 0;
    float boxWidth = 0.0f;
    float boxHeight = 0.0f;
    float alignX = 0.0f; // 0 left, 0.5 centre, 1 right
    float alignY = 0.0f; // 0 top, 0.5 middle, 1 bottom
    bool wrap = true;    // break lines wider than the box at spaces or between Chinese characters
    float lineSpacing = 1.0f;
};

TextLayout LayoutText(Font& font, const TextLayoutRequest& request);

} // namespace Engine

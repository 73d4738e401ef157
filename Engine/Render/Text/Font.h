#pragma once

#include "Engine/Render/Text/GlyphAtlas.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine
{

// A typeface rasterised on demand into a shared atlas, at whole pixel sizes. Either a font file
// through FreeType or, when no file could be opened, a small built-in ASCII face so text stays
// readable. Characters the face lacks come from its fallback faces (emoji in colour, scaled from
// their bitmaps to the text's size); those none has come out as an empty box.
class Font
{
public:
    struct Glyph
    {
        int atlasX = 0;
        int atlasY = 0;
        int width = 0;
        int height = 0;
        int bearingX = 0; // left edge from the pen position
        int bearingY = 0; // top edge above the baseline
        float advance = 0.0f;
        int generation = -1; // atlas generation the position belongs to
        bool color = false;  // in the colour atlas, drawn as it is rather than in the text's colour
    };

    struct Metrics
    {
        float ascender = 0.0f;
        float lineHeight = 0.0f;
    };

    // Opens a font file (face index for collections); null with the reason in `error`.
    static std::unique_ptr<Font> OpenFile(const std::filesystem::path& file, int faceIndex,
                                          std::string& error);
    static std::unique_ptr<Font> BuiltIn();
    ~Font();

    // Adds a face to take the characters this one and the fallbacks before it lack; false with
    // the reason when the file does not open. The built-in face takes none.
    bool AddFallback(const std::filesystem::path& file, int faceIndex, std::string& error);
    int FallbackCount() const { return static_cast<int>(fallbacks_.size()); }

    const Glyph& GetGlyph(char32_t codepoint, int pixelSize);
    // Whether the face or a fallback draws this character rather than the empty box.
    bool HasGlyph(char32_t codepoint) const;
    Metrics GetMetrics(int pixelSize);
    // Coverage glyphs. Its generation also dates the colour atlas: they are cleared together.
    GlyphAtlas& Atlas() { return atlas_; }
    // Colour glyphs; null until the first is drawn.
    GlyphAtlas* ColorAtlas() { return colorAtlas_.get(); }
    bool IsBuiltIn() const { return face_ == nullptr; }
    const std::string& Source() const { return source_; }

private:
    Font();
    Glyph Rasterise(char32_t codepoint, int pixelSize);
    Glyph Box(int pixelSize);
    Glyph Store(int width, int height, const std::uint8_t* pixels, int pitch, bool color = false);
    void ClearAtlases();

    void* library_ = nullptr; // FT_Library
    void* face_ = nullptr;    // FT_Face
    std::vector<void*> fallbacks_;
    std::string source_;
    GlyphAtlas atlas_;
    std::unique_ptr<GlyphAtlas> colorAtlas_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
};

// The game's one typeface, found at run time: the file named by SetFile() if any, else a CJK
// font of the usual Debian packages, with the emoji and symbol fonts found beside them as its
// fallbacks. When none opens, one log line says so and the built-in face is used instead.
class Fonts
{
public:
    static void SetFile(std::filesystem::path file, int faceIndex = 0);
    static Font& Default();
    // Forget the opened face (tests switch files).
    static void Reset();
};

} // namespace Engine
